#include "host/platform/power.h"

#include <windows.h>

namespace morvane::host::platform {

namespace {

// ProcessPowerThrottling's state, as the system defines it.
struct PowerThrottlingState {
  ULONG version;
  ULONG controlMask;
  ULONG stateMask;
};

constexpr int kProcessPowerThrottling = 4;
constexpr ULONG kThrottlingStateVersion = 1;
constexpr ULONG kThrottleExecutionSpeed = 1;

using SetProcessInformationCall = BOOL(WINAPI*)(HANDLE, int, LPVOID, DWORD);

}  // namespace

void OptOutOfPowerThrottling() {
  // Looked up, not linked: systems before Windows 8 lack the call.
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (kernel == nullptr) return;
  const auto setInformation =
      reinterpret_cast<SetProcessInformationCall>(reinterpret_cast<void*>(GetProcAddress(kernel, "SetProcessInformation")));
  if (setInformation == nullptr) return;
  // Execution speed under our control, and not throttled.
  PowerThrottlingState state{kThrottlingStateVersion, kThrottleExecutionSpeed, 0};
  setInformation(GetCurrentProcess(), kProcessPowerThrottling, &state, sizeof state);
}

}  // namespace morvane::host::platform
