#pragma once

#include <string>

#include <QCoroTask>

#include "toolkit/channels/binary_messenger.h"
#include "toolkit/channels/platform_exception.h"
#include "toolkit/codec/encodable_value.h"

namespace toolkit {

// App side of a named method channel. Replies arrive on the app's thread.
class AppMethodChannel {
 public:
  AppMethodChannel(BinaryMessenger& messenger, std::string name);

  // The reply's value; throws PlatformException for an error reply and
  // MissingPluginException when nothing on the host implements the method.
  QCoro::Task<EncodableValue> invokeMethod(std::string method, EncodableValue arguments = {}) const;

  const std::string& name() const { return name_; }

 private:
  BinaryMessenger& messenger_;
  std::string name_;
};

}  // namespace toolkit
