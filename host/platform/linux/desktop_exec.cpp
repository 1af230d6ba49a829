#include "host/platform/linux/desktop_exec.h"

#include <string_view>
#include <utility>

namespace morvane::host::platform {

namespace {

constexpr char kEnv[] = "/usr/bin/env";
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// Escaped inside double quotes.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

bool HasControlCharacter(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return true;
  }
  return false;
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    char32_t point = 0;
    if (lead < 0x80) {
      length = 1;
      point = lead;
    } else if ((lead & 0xe0) == 0xc0) {
      length = 2;
      point = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
      length = 3;
      point = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
      length = 4;
      point = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      point = (point << 6) | (next & 0x3f);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return false;
    i += length;
  }
  return true;
}

void AppendArgument(std::string& value, std::string_view argument, bool quote) {
  if (quote) value += '"';
  for (const char c : argument) {
    if (c == '%') {
      value += "%%";
    } else if (quote && kEscapedInQuotes.find(c) != std::string_view::npos) {
      // The quoting's backslash, itself escaped for the key file; a
      // backslash of the text becomes four.
      value += "\\\\";
      if (c == '\\') {
        value += "\\\\";
      } else {
        value += c;
      }
    } else {
      value += c;
    }
  }
  if (quote) value += '"';
}

}  // namespace

std::optional<std::string> DesktopExecValue(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty() || argv.front().find('=') != std::string::npos) return std::nullopt;
  // GLib looks for the program before it undoes `%%`, so GNOME would drop an
  // entry whose program has a `%` in its path: env, found at once, starts it.
  if (argv.front().find('%') != std::string::npos) {
    if (argv.front().front() != '/') return std::nullopt;
    std::vector<std::string> throughEnv{kEnv};
    throughEnv.insert(throughEnv.end(), argv.begin(), argv.end());
    return DesktopExecValue(throughEnv);
  }
  for (const std::string& argument : argv) {
    if (HasControlCharacter(argument) || !IsUtf8(argument)) return std::nullopt;
  }
  std::string value;
  for (size_t i = 0; i < argv.size(); ++i) {
    if (i > 0) value += ' ';
    const std::string& argument = argv[i];
    const bool quote = i == 0 || argument.empty() || argument.find_first_of(kReserved) != std::string::npos;
    AppendArgument(value, argument, quote);
  }
  return value;
}

std::vector<std::string> ExecArguments(std::string_view exec) {
  std::vector<std::string> arguments;
  std::string argument;
  bool quoted = false;
  // A quote or a character begins an argument; a field code does not.
  bool started = false;
  const auto end = [&] {
    if (started) arguments.push_back(std::exchange(argument, {}));
    started = false;
  };
  for (size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (c == '%' && i + 1 < exec.size()) {
      if (exec[++i] == '%') {
        argument += '%';
        started = true;
      }
    } else if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < exec.size()) {
        argument += exec[++i];
      } else {
        argument += c;
      }
    } else if (c == '"') {
      quoted = true;
      started = true;
    } else if (c == ' ' || c == '\t') {
      end();
    } else {
      argument += c;
      started = true;
    }
  }
  end();
  return arguments;
}

}  // namespace morvane::host::platform
