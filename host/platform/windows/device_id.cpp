#include "host/platform/device_id.h"

#include <windows.h>

#include "host/platform/windows/wide_text.h"

namespace morvane::host::platform {

namespace {

constexpr size_t kValueBytes = 256;

}  // namespace

std::optional<std::string> MachineId() {
  HKEY key = nullptr;
  // The 64-bit view: a 32-bit program would otherwise read a redirected key.
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY,
                    &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  wchar_t value[kValueBytes / sizeof(wchar_t)] = {};
  DWORD type = 0;
  DWORD size = kValueBytes;
  const LSTATUS read = RegQueryValueExW(key, L"MachineGuid", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
  // The text ends at its first NUL or at the buffer's end.
  const std::wstring_view text(value, wcsnlen(value, std::size(value)));
  if (text.empty()) return std::nullopt;
  return WideToUtf8(text);
}

}  // namespace morvane::host::platform
