/*
 * Turns an EncodableValue into text by visiting its variant and choosing the format at compile
 * time from the type it holds. Lists and maps call back into PrintTo for their members, so nested
 * values print at whatever depth they have, while typed number lists go through PrintElements.
 * Numbers that would look alike get a mark: int32 5 prints as 5, int64 5 as 5L and double 5 as 5d.
 */
#include "toolkit/codec/encodable_value_printer.h"

#include <iomanip>
#include <type_traits>

namespace toolkit {
namespace {

template <typename T>
void PrintElements(const char* tag, const std::vector<T>& values, std::ostream& out) {
  out << tag << '[';
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out << ", ";
    // A stream writes uint8_t as a character, so 65 would show as A. The cast to int prints the
    // number instead: {1, 255} becomes u8[1, 255].
    if constexpr (sizeof(T) == 1) {
      out << static_cast<int>(values[i]);
    } else {
      out << values[i];
    }
  }
  out << ']';
}

}  // namespace

void PrintTo(const EncodableValue& value, std::ostream* out) {
  std::visit(
      [out](const auto& item) {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          *out << "null";
        } else if constexpr (std::is_same_v<T, bool>) {
          *out << (item ? "true" : "false");
        } else if constexpr (std::is_same_v<T, int32_t>) {
          *out << item;
        } else if constexpr (std::is_same_v<T, int64_t>) {
          *out << item << 'L';
        } else if constexpr (std::is_same_v<T, double>) {
          *out << std::setprecision(17) << item << 'd';
        } else if constexpr (std::is_same_v<T, std::string>) {
          *out << std::quoted(item);
        } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
          PrintElements("u8", item, *out);
        } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
          PrintElements("i32", item, *out);
        } else if constexpr (std::is_same_v<T, std::vector<int64_t>>) {
          PrintElements("i64", item, *out);
        } else if constexpr (std::is_same_v<T, std::vector<float>>) {
          PrintElements("f32", item, *out);
        } else if constexpr (std::is_same_v<T, std::vector<double>>) {
          PrintElements("f64", item, *out);
        } else if constexpr (std::is_same_v<T, EncodableList>) {
          *out << '[';
          for (size_t i = 0; i < item.size(); ++i) {
            if (i > 0) *out << ", ";
            PrintTo(item[i], out);
          }
          *out << ']';
        } else {
          *out << '{';
          bool first = true;
          for (const auto& [key, element] : item) {
            if (!first) *out << ", ";
            first = false;
            PrintTo(key, out);
            *out << ": ";
            PrintTo(element, out);
          }
          *out << '}';
        }
      },
      value.Variant());
}

}  // namespace toolkit
