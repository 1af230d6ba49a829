/*
 * Turns argv into checked strings and finds one exact switch among them. A bad argument leaves an
 * empty string in its place, so the others keep their positions.
 */
#include "host/window/command_line.h"

#include <algorithm>
#include <string_view>

#include "host/window/utf8.h"

namespace morvane::host {
namespace {

std::string CheckedArgument(std::string_view text) {
  std::size_t units = 0;
  std::size_t offset = 0;
  while (offset < text.size()) {
    const Utf8Step step = DecodeUtf8At(text, offset);
    if (!step.valid) return {};
    units += Utf16Length(step.codePoint);
    // Breaking before the offset moves keeps the cut on a whole character: a two-unit character
    // met at 32766 units is left out.
    if (units > kMaxArgumentUtf16Units) break;
    offset += step.length;
  }
  return std::string(text.substr(0, offset));
}

}  // namespace

std::atomic<bool> autoConnectAtStart{false};

std::vector<std::string> GetCommandLineArguments(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(CheckedArgument(argv[i]));
  return arguments;
}

bool HasAutoConnectSwitch(const std::vector<std::string>& arguments) {
  return std::find(arguments.begin(), arguments.end(), "--autoconnect") != arguments.end();
}

}  // namespace morvane::host
