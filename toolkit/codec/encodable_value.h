#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace toolkit {

class EncodableValue;

using EncodableList = std::vector<EncodableValue>;
// Keys are values too: the codec allows any value as a map key.
using EncodableMap = std::map<EncodableValue, EncodableValue>;

using EncodableVariant = std::variant<std::monostate,
                                      bool,
                                      int32_t,
                                      int64_t,
                                      double,
                                      std::string,
                                      std::vector<uint8_t>,
                                      std::vector<int32_t>,
                                      std::vector<int64_t>,
                                      std::vector<double>,
                                      EncodableList,
                                      EncodableMap,
                                      std::vector<float>>;

// A value that crosses a channel: null, bool, 32/64-bit integers, double,
// UTF-8 string, typed lists, lists and maps. It holds the variant rather than
// being one, so that comparing values never asks the recursive variant for
// its own comparison operators.
class EncodableValue {
 public:
  EncodableValue() = default;
  // Without this, a string literal would pick the bool alternative.
  EncodableValue(const char* text) : value_(std::string(text)) {}
  template <typename T>
    requires std::constructible_from<EncodableVariant, T&&> &&
             (!std::same_as<std::remove_cvref_t<T>, EncodableValue>)
  EncodableValue(T&& value) : value_(std::forward<T>(value)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }

  template <typename T>
  bool Is() const {
    return std::holds_alternative<T>(value_);
  }
  // The alternative T, or nullptr when the value holds another one.
  template <typename T>
  const T* If() const {
    return std::get_if<T>(&value_);
  }
  template <typename T>
  T* If() {
    return std::get_if<T>(&value_);
  }

  // An int32 or int64 value; anything else is not an integer.
  bool IsInteger() const { return Is<int32_t>() || Is<int64_t>(); }
  int64_t LongValue() const { return Is<int32_t>() ? std::get<int32_t>(value_) : std::get<int64_t>(value_); }

  const EncodableVariant& Variant() const { return value_; }

  // The string key's value in a map value, or nullptr.
  const EncodableValue* Find(const std::string& key) const;

  friend bool operator==(const EncodableValue& a, const EncodableValue& b);
  // A strict weak order: first by alternative, then by contents.
  friend bool operator<(const EncodableValue& a, const EncodableValue& b);

 private:
  EncodableVariant value_;
};

}  // namespace toolkit
