/*
 * Reads one group of a key file line by line into a map. Each value is trimmed first and unescaped
 * afterwards, so a space written as \s at either end survives: "Name= \sfoo" gives " foo".
 */
#include "host/platform/linux/key_file.h"

#include <fstream>

namespace morvane::host::platform {

namespace {

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::string Unescape(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept. An unknown escape keeps both
    // of its characters, as the default case shows.
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    switch (value[++i]) {
      case 's': text += ' '; break;
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case 'r': text += '\r'; break;
      case '\\': text += '\\'; break;
      default: text += '\\'; text += value[i];
    }
  }
  return text;
}

}  // namespace

std::map<std::string, std::string> ReadKeyFileGroup(const std::filesystem::path& file, std::string_view group) {
  const std::string header = "[" + std::string(group) + "]";
  std::map<std::string, std::string> keys;
  std::ifstream in(file);
  std::string line;
  bool inGroup = false;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      // The next header ends the search, so nothing after the group is read. The wanted header has
      // to match the whole line.
      if (inGroup) break;
      inGroup = line == header;
      continue;
    }
    if (!inGroup) continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = Trim(std::string_view(line).substr(0, equals));
    // A bracket in the key marks a localized entry such as Name[de], which is left out.
    if (key.find('[') != std::string::npos) continue;
    keys.emplace(std::move(key), Unescape(Trim(std::string_view(line).substr(equals + 1))));
  }
  return keys;
}

}  // namespace morvane::host::platform
