/*
 * Starts a program with administrator rights through the shell and turns the shell's answer into
 * an outcome: started, declined or failed. SystemElevation hands out one shared object, which
 * holds no state.
 */
#include <windows.h>
#include <shellapi.h>

#include "host/platform/elevation.h"
#include "host/platform/windows/command_line.h"
#include "host/platform/windows/native_process.h"

namespace morvane::host::platform {

namespace {

// The shell's "runas" verb: the system's prompt for administrator rights,
// whose dismissal the shell reports as a cancelled operation.
class ShellElevation final : public Elevation {
 public:
  ElevatedStart Start(const std::filesystem::path& program, const std::vector<std::string>& arguments) override {
    // A quote inside the path would break the quoting of a command line.
    if (!program.is_absolute() || program.native().find(L'"') != std::wstring::npos) return {};
    const std::wstring parameters = ParameterLine(program, arguments);
    SHELLEXECUTEINFOW run{};
    run.cbSize = sizeof run;
    // NOCLOSEPROCESS makes the shell hand back the process handle, NOASYNC lets the start finish
    // before the call returns, and NO_UI suppresses the shell's error boxes.
    run.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    run.lpVerb = L"runas";
    run.lpFile = program.c_str();
    run.lpParameters = parameters.c_str();
    run.nShow = SW_HIDE;
    if (!ShellExecuteExW(&run)) {
      if (GetLastError() == ERROR_CANCELLED) return {ElevatedStartOutcome::Declined, std::nullopt};
      return {};
    }
    // The shell can succeed without handing back a process, and then there is nothing to wait on.
    if (run.hProcess == nullptr) return {ElevatedStartOutcome::Started, std::nullopt};
    return {ElevatedStartOutcome::Started, Process(std::make_unique<Process::Native>(run.hProcess))};
  }
};

}  // namespace

Elevation& SystemElevation() {
  static ShellElevation elevation;
  return elevation;
}

}  // namespace morvane::host::platform
