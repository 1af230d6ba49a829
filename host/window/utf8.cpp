/*
 * Decodes UTF-8 one step at a time and rebuilds it as UTF-16. Each step consumes at least one
 * byte, so the conversion ends on any input, and malformed bytes become U+FFFD instead of an
 * error.
 */
#include "host/window/utf8.h"

namespace morvane::host {
namespace {

bool IsContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
  return byte >= low && byte <= high;
}

void AppendUtf16(std::u16string& out, char32_t codePoint) {
  if (codePoint > 0xFFFF) {
    // U+1F1E9 gives offset 0xF1E9: the high half is 0xD800 + 0x3C = 0xD83C, the low half 0xDC00 +
    // 0x1E9 = 0xDDE9.
    const char32_t offset = codePoint - 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(codePoint));
  }
}

}  // namespace

Utf8Step DecodeUtf8At(std::string_view text, std::size_t offset) {
  const auto lead = static_cast<unsigned char>(text[offset]);
  if (lead < 0x80) return {lead, 1, true};

  std::size_t length = 0;
  char32_t codePoint = 0;
  // The second byte's range also rules out overlong forms, surrogates and
  // values above U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to the invalid branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {0xFFFD, 1, false};
  }

  for (std::size_t i = 1; i < length; ++i) {
    // On failure only the i bytes before the break are consumed, so the offending byte is decoded
    // afresh: E2 82 'b' gives one U+FFFD, then 'b'.
    if (offset + i >= text.size()) return {0xFFFD, i, false};
    const auto byte = static_cast<unsigned char>(text[offset + i]);
    if (i == 1 ? !IsContinuation(byte, low, high) : !IsContinuation(byte))
      return {0xFFFD, i, false};
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  return {codePoint, length, true};
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for the whole result, as no step yields more units than it consumes bytes.
  out.reserve(text.size());
  for (std::size_t offset = 0; offset < text.size();) {
    const Utf8Step step = DecodeUtf8At(text, offset);
    AppendUtf16(out, step.codePoint);
    offset += step.length;
  }
  return out;
}

}  // namespace morvane::host
