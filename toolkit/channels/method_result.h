#pragma once

#include <atomic>
#include <string>

#include "toolkit/channels/binary_messenger.h"
#include "toolkit/codec/encodable_value.h"

namespace toolkit {

// The one reply to a method call. Any thread may reply; only the first reply
// counts. A result dropped without a reply answers "not implemented", so the
// caller is never left waiting.
class MethodResult {
 public:
  explicit MethodResult(BinaryReply reply);
  ~MethodResult();
  MethodResult(const MethodResult&) = delete;
  MethodResult& operator=(const MethodResult&) = delete;

  void Success(const EncodableValue& value = {});
  void Error(const std::string& code, const std::string& message = {},
             const EncodableValue& details = {});
  void NotImplemented();

 private:
  void Reply(std::vector<uint8_t> bytes);

  BinaryReply reply_;
  std::atomic<bool> replied_{false};
};

}  // namespace toolkit
