#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane::host {

// One step through UTF-8 text: a whole character, or the longest run of bytes
// that starts one but cannot finish it.
struct Utf8Step {
  char32_t codePoint;
  std::size_t length;
  bool valid;
};

// The character at `offset`, which must lie inside `text`.
Utf8Step DecodeUtf8At(std::string_view text, std::size_t offset);

// UTF-16 units a character takes.
inline std::size_t Utf16Length(char32_t codePoint) { return codePoint > 0xFFFF ? 2 : 1; }

// Invalid bytes become U+FFFD, one per broken character.
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace morvane::host
