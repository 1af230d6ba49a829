/*
 * Adds and removes a program's entry under the current user's Run key, whose commands Windows
 * starts at logon. Writing first builds the quoted command line and touches the registry only when
 * the name, the path and the command are usable. Both functions open the key with the right to set
 * values only, and close it before they report the result.
 */
#include "host/platform/autostart.h"

#include <windows.h>

#include "host/platform/windows/command_line.h"
#include "host/platform/windows/wide_text.h"

namespace morvane::host::platform {

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

}  // namespace

bool WriteAutostartEntry(std::string_view name, const std::filesystem::path& program,
                         const std::vector<std::string>& arguments) {
  const std::wstring valueName = Utf8ToWide(name);
  // The program's path always quoted, as the shell reads the Run key.
  const std::optional<std::wstring> command = CommandLine(program, arguments);
  if (valueName.empty() || !command || !program.is_absolute()) return false;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return false;
  // The size is in bytes and counts the terminating NUL: a command of 10 characters gives (10 + 1)
  // * 2 = 22.
  const DWORD size = static_cast<DWORD>((command->size() + 1) * sizeof(wchar_t));
  const bool written = RegSetValueExW(key, valueName.c_str(), 0, REG_SZ,
                                      reinterpret_cast<const BYTE*>(command->c_str()), size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return written;
}

bool RemoveAutostartEntry(std::string_view name) {
  const std::wstring valueName = Utf8ToWide(name);
  if (valueName.empty()) return false;
  HKEY key = nullptr;
  const LSTATUS opened = RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key);
  // Without the key there can be no value, so the entry counts as removed, just as when only the
  // value is missing below.
  if (opened == ERROR_FILE_NOT_FOUND) return true;
  if (opened != ERROR_SUCCESS) return false;
  const LSTATUS deleted = RegDeleteValueW(key, valueName.c_str());
  RegCloseKey(key);
  return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
}

}  // namespace morvane::host::platform
