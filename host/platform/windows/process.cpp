/*
 * Drives a Windows process through its handle. Native owns that handle and, where there is one,
 * the write end of the child's input. State is a wait of zero length, and ExitCode asks State
 * first. A Process without a Native answers Unknown and ignores Terminate and Kill.
 */
#include "host/platform/process.h"

#include <algorithm>
#include <string>

#include "host/platform/windows/native_process.h"

namespace morvane::host::platform {

namespace {

// What TerminateProcess hands the ended process as its exit code: 0 when
// asked, as the core's own orderly end would, 1 when killed.
constexpr UINT kTerminatedCode = 0;
constexpr UINT kKilledCode = 1;

}  // namespace

Process::Native::Native(HANDLE process, HANDLE input) : process(process), input(input) {}

// Closing the handles does not end the process; it runs on unobserved.
Process::Native::~Native() {
  CloseInput();
  CloseHandle(process);
}

// Clearing the handle lets Terminate and the destructor both call this while it is closed only
// once.
void Process::Native::CloseInput() {
  if (input == nullptr) return;
  CloseHandle(input);
  input = nullptr;
}

Process::Process(std::unique_ptr<Native> native) : native_(std::move(native)) {}
Process::~Process() = default;
Process::Process(Process&& other) noexcept = default;
Process& Process::operator=(Process&& other) noexcept = default;

ProcessState Process::State() { return WaitForExit(std::chrono::milliseconds::zero()); }

ProcessState Process::WaitForExit(std::chrono::milliseconds timeout) {
  if (!native_) return ProcessState::Unknown;
  // INFINITE is 4294967295 and would wait without end, so longer timeouts are cut to 4294967294
  // ms.
  const auto wait = static_cast<DWORD>(std::min<std::chrono::milliseconds::rep>(timeout.count(), INFINITE - 1));
  switch (WaitForSingleObject(native_->process, wait)) {
    case WAIT_OBJECT_0: return ProcessState::Ended;
    case WAIT_TIMEOUT: return ProcessState::Running;
    default: return ProcessState::Unknown;
  }
}

std::optional<int> Process::ExitCode() {
  // A running process would report 259 (STILL_ACTIVE) as its code. This check also covers a
  // missing native_, whose state is Unknown.
  if (State() != ProcessState::Ended) return std::nullopt;
  DWORD code = 0;
  if (!GetExitCodeProcess(native_->process, &code)) return std::nullopt;
  return static_cast<int>(code);
}

void Process::Terminate() {
  if (!native_) return;
  native_->CloseInput();
  // A hidden process has no window to be asked through.
  TerminateProcess(native_->process, kTerminatedCode);
}

void Process::Kill() {
  if (native_) TerminateProcess(native_->process, kKilledCode);
}

std::optional<std::filesystem::path> ExecutablePath() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A path that does not fit is cut and reported with the full buffer size, so at most 259
  // characters are accepted.
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  return std::filesystem::path(std::wstring(path, length));
}

std::filesystem::path ExecutableFileName(std::string_view stem) {
  return std::filesystem::path(std::string(stem) + ".exe");
}

}  // namespace morvane::host::platform
