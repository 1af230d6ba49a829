#pragma once

#include <stdexcept>
#include <string>

#include "toolkit/codec/encodable_value.h"

namespace toolkit {

// The host answered a call with an error.
class PlatformException : public std::runtime_error {
 public:
  PlatformException(std::string code, std::string message, EncodableValue details = {})
      : std::runtime_error(code + ": " + message),
        code_(std::move(code)),
        message_(std::move(message)),
        details_(std::move(details)) {}

  const std::string& code() const { return code_; }
  const std::string& message() const { return message_; }
  const EncodableValue& details() const { return details_; }

 private:
  std::string code_;
  std::string message_;
  EncodableValue details_;
};

// Nobody on the host handles the channel, or its handler does not implement
// the method.
class MissingPluginException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace toolkit
