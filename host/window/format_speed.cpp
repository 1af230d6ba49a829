#include "host/window/format_speed.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace morvane::host {

std::u16string FormatSpeed(std::int64_t bytesPerSecond) {
  const std::int64_t rate = std::max<std::int64_t>(bytesPerSecond, 0);
  // to_chars ignores the process locale, which Qt sets from the environment:
  // the tip always uses a decimal point.
  char digits[32];
  char* end = digits;
  std::string_view unit;
  if (rate < 1024) {
    end = std::to_chars(digits, std::end(digits), rate).ptr;
    unit = " B/s";
  } else if (rate < 1048576) {
    end = std::to_chars(digits, std::end(digits), rate / 1024.0, std::chars_format::fixed, 0).ptr;
    unit = " KB/s";
  } else {
    end =
        std::to_chars(digits, std::end(digits), rate / 1048576.0, std::chars_format::fixed, 1).ptr;
    unit = " MB/s";
  }
  std::u16string text(digits, end);
  text.append(unit.begin(), unit.end());
  return text;
}

}  // namespace morvane::host
