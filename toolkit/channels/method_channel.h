#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/channels/binary_messenger.h"
#include "toolkit/channels/method_result.h"
#include "toolkit/codec/standard_method_codec.h"

namespace toolkit {

// Host side of a named method channel. Calls arrive on the host's thread.
class MethodChannel {
 public:
  using CallHandler = std::function<void(const MethodCall& call, std::unique_ptr<MethodResult> result)>;

  MethodChannel(BinaryMessenger& messenger, std::string name);
  ~MethodChannel();
  MethodChannel(const MethodChannel&) = delete;
  MethodChannel& operator=(const MethodChannel&) = delete;

  // An empty handler removes the channel's handler.
  void SetMethodCallHandler(CallHandler handler);

  const std::string& Name() const { return name_; }

 private:
  BinaryMessenger& messenger_;
  std::string name_;
};

}  // namespace toolkit
