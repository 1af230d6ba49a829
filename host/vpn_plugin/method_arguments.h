#pragma once

#include <optional>
#include <string>
#include <vector>

#include "toolkit/codec/encodable_value.h"

namespace morvane::host {

// Arguments are a map with string keys; a value of the wrong type, like
// arguments that are not a map, counts as absent.

struct ConnectArgs {
  std::string config;
  // Empty when not given as a text.
  std::string serverName;
};

// None unless the arguments hold a text config.
std::optional<ConnectArgs> ReadConnectArgs(const toolkit::EncodableValue& arguments);

std::optional<bool> ReadBool(const toolkit::EncodableValue& arguments, const char* key);

// The text items of the list at `key`, in order; empty when it is no list.
std::vector<std::string> ReadTextList(const toolkit::EncodableValue& arguments, const char* key);

}  // namespace morvane::host
