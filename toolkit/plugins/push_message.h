#pragma once

#include <map>
#include <string>

namespace toolkit {

// A push message as the push-messaging facility delivers it: its data field.
struct PushMessage {
  std::map<std::string, std::string> data;
};

}  // namespace toolkit
