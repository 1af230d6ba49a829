/*
 * Finds the Linux system's display name by reading an os-release file and unquoting its
 * PRETTY_NAME value, with "Linux" as the fallback.
 */
#include "toolkit/plugins/os_release.h"

#include <fstream>
#include <sstream>

namespace toolkit {
namespace {

// A shell-style value: quotes removed, backslash escapes resolved.
std::string unquote(std::string_view value) {
  std::string text;
  // The quote character now open, or 0 outside quotes. The other kind of quote is plain text
  // inside, so "it's" keeps its apostrophe.
  char quote = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (quote == 0 && (c == '"' || c == '\'')) {
      quote = c;
    } else if (c == quote) {
      quote = 0;
    } else if (c == '\\' && quote != '\'' && i + 1 < value.size()) {
      text += value[++i];
    } else {
      text += c;
    }
  }
  return text;
}

std::optional<std::string> readFile(const char* path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

}  // namespace

std::optional<std::string> osReleasePrettyName(std::string_view contents) {
  constexpr std::string_view kKey = "PRETTY_NAME=";
  std::optional<std::string> name;
  std::size_t start = 0;
  // At start == size the line is empty and start then moves past the end, which ends the loop.
  while (start <= contents.size()) {
    std::size_t end = contents.find('\n', start);
    if (end == std::string_view::npos) end = contents.size();
    std::string_view line = contents.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The last assignment counts, as when the shell reads the file.
    if (line.starts_with(kKey)) name = unquote(line.substr(kKey.size()));
    start = end + 1;
  }
  // An empty last assignment counts as no name, even after an earlier non-empty one.
  if (name && name->empty()) return std::nullopt;
  return name;
}

std::string linuxSystemName() {
  // The first file that opens decides: if it has no name, the answer is "Linux" and the second
  // file is not tried.
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    const auto contents = readFile(path);
    if (!contents) continue;
    return osReleasePrettyName(*contents).value_or("Linux");
  }
  return "Linux";
}

}  // namespace toolkit
