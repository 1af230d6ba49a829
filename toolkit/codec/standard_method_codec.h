#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/codec/encodable_value.h"
#include "toolkit/codec/standard_message_codec.h"

namespace toolkit {

struct MethodCall {
  std::string method;
  EncodableValue arguments;
};

struct MethodSuccess {
  EncodableValue value;
};

struct MethodError {
  std::string code;
  std::string message;
  EncodableValue details;
};

// The empty reply: the receiver has no implementation of the method.
struct MethodNotImplemented {};

using MethodEnvelope = std::variant<MethodSuccess, MethodError, MethodNotImplemented>;

// Method calls and their replies over the standard message layout: a call is
// the method name then the arguments; a reply is 0 then the value, or 1 then
// code, message and details; an empty reply means "not implemented".
class StandardMethodCodec {
 public:
  static std::vector<uint8_t> EncodeMethodCall(const MethodCall& call);
  static MethodCall DecodeMethodCall(std::span<const uint8_t> message);

  static std::vector<uint8_t> EncodeSuccessEnvelope(const EncodableValue& value);
  static std::vector<uint8_t> EncodeErrorEnvelope(const std::string& code,
                                                  const std::string& message,
                                                  const EncodableValue& details = {});
  static MethodEnvelope DecodeEnvelope(std::span<const uint8_t> reply);
};

}  // namespace toolkit
