/*
 * Builds Windows command lines that a program's parser splits back into the arguments given.
 * CommandLine puts the quoted program path before the result of ParameterLine, which quotes each
 * argument by itself, except for cmd.exe, whose arguments pass unchanged.
 */
#include "host/platform/windows/command_line.h"

#include <cwctype>

#include "host/platform/windows/wide_text.h"

namespace morvane::host::platform {

namespace {

bool IsCommandInterpreter(const std::filesystem::path& program) {
  std::wstring name = program.filename().native();
  // Windows file names ignore case, so CMD.EXE has to match too.
  for (wchar_t& c : name) c = static_cast<wchar_t>(std::towlower(c));
  return name == L"cmd.exe";
}

}  // namespace

std::wstring QuoteArgument(const std::wstring& argument) {
  // An empty argument needs its quotes, or it would vanish from the line.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  // Length of the run of backslashes not yet written: the character after it decides whether it is
  // doubled.
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count only before a quote: there each is doubled, and the
    // quote itself is escaped.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  quoted += L'"';
  return quoted;
}

std::wstring ParameterLine(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  const bool literal = IsCommandInterpreter(program);
  std::wstring line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += L' ';
    line += literal ? Utf8ToWide(argument) : QuoteArgument(Utf8ToWide(argument));
  }
  return line;
}

std::optional<std::wstring> CommandLine(const std::filesystem::path& program,
                                        const std::vector<std::string>& arguments) {
  if (program.native().find(L'"') != std::wstring::npos) return std::nullopt;
  std::wstring line = L"\"" + program.native() + L"\"";
  const std::wstring parameters = ParameterLine(program, arguments);
  if (!parameters.empty()) line += L" " + parameters;
  return line;
}

}  // namespace morvane::host::platform
