/*
 * Opens the system's network status page in Settings through its ms-settings address.
 */
#include "host/platform/shell.h"

#include <windows.h>
#include <shellapi.h>

namespace morvane::host::platform {

void OpenNetworkSettings() {
  ShellExecuteW(nullptr, L"open", L"ms-settings:network-status", nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace morvane::host::platform
