/*
 * Starts a windowless child whose standard input is a pipe written from this side. The command
 * line is checked before any handle is made, so a refusal there leaves nothing to close. On
 * success the process handle and the pipe's write end go to the returned Process.
 */
#include "host/platform/windows/child_start.h"

#include <windows.h>

#include "host/platform/windows/command_line.h"
#include "host/platform/windows/native_process.h"

namespace morvane::host::platform {

std::optional<Process> StartHiddenChild(const std::filesystem::path& program,
                                        const std::vector<std::string>& arguments) {
  std::optional<std::wstring> line = CommandLine(program, arguments);
  if (!line || !program.is_absolute()) return std::nullopt;
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE inputRead = nullptr;
  HANDLE inputWrite = nullptr;
  if (!CreatePipe(&inputRead, &inputWrite, &inherited, 0)) return std::nullopt;
  // Only the child's end is inherited.
  SetHandleInformation(inputWrite, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  startup.hStdInput = inputRead;
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION started{};
  // Inheritance has to be on for the child to receive its pipe end. The line is passed as a
  // mutable buffer because CreateProcessW may modify it.
  const BOOL created = CreateProcessW(program.c_str(), line->data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                      nullptr, &startup, &started);
  // The child holds its own copy by now. Were this one kept open, writes to the pipe would not
  // fail once the child is gone.
  CloseHandle(inputRead);
  if (!created) {
    CloseHandle(inputWrite);
    return std::nullopt;
  }
  CloseHandle(started.hThread);
  return Process(std::make_unique<Process::Native>(started.hProcess, inputWrite));
}

}  // namespace morvane::host::platform
