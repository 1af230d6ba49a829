/*
 * Reads typed values out of method arguments whose shape is not known beforehand. The readers all
 * go through Member, which turns a missing key and a wrong type into the same null pointer; each
 * reader then decides what null means: no result, an empty text or an empty list.
 */
#include "host/vpn_plugin/method_arguments.h"

#include "contract/vpn_methods.h"

namespace morvane::host {

namespace {

// Gives a pointer, not a copy; the readers copy what they return.
template <typename T>
const T* Member(const toolkit::EncodableValue& arguments, const char* key) {
  const toolkit::EncodableValue* value = arguments.Find(key);
  return value == nullptr ? nullptr : value->If<T>();
}

}  // namespace

std::optional<ConnectArgs> ReadConnectArgs(const toolkit::EncodableValue& arguments) {
  const std::string* config = Member<std::string>(arguments, contract::arg::kConfig);
  if (config == nullptr) return std::nullopt;
  const std::string* serverName = Member<std::string>(arguments, contract::arg::kServerName);
  return ConnectArgs{*config, serverName == nullptr ? std::string() : *serverName};
}

std::optional<bool> ReadBool(const toolkit::EncodableValue& arguments, const char* key) {
  const bool* value = Member<bool>(arguments, key);
  if (value == nullptr) return std::nullopt;
  return *value;
}

std::vector<std::string> ReadTextList(const toolkit::EncodableValue& arguments, const char* key) {
  std::vector<std::string> texts;
  const toolkit::EncodableList* list = Member<toolkit::EncodableList>(arguments, key);
  if (list == nullptr) return texts;
  for (const toolkit::EncodableValue& item : *list) {
    // Items of another type are dropped without a gap: "a", 5, "b" gives "a", "b".
    if (const std::string* text = item.If<std::string>()) texts.push_back(*text);
  }
  return texts;
}

}  // namespace morvane::host
