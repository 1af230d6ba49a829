#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morvane::host::platform {

// One argument as the C runtime's parser (CommandLineToArgvW) reads it back:
// bare when it holds no space, tab or quote, else quoted, with backslashes
// doubled only before a quote.
std::wstring QuoteArgument(const std::wstring& argument);

// The parameter line that hands `arguments` to `program`. The command
// interpreter reads its line by rules of its own, so cmd.exe's arguments
// are taken as the line itself, joined by spaces; the callers check that it
// takes them literally.
std::wstring ParameterLine(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// The program quoted, then the parameter line: a whole command line. None
// for a program path with a quote in it, which no command line can hold.
std::optional<std::wstring> CommandLine(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace morvane::host::platform
