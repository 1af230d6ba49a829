/*
 * Overwrites a registry value on construction and puts the earlier state back on destruction, with
 * the old bytes and type held in between. If the key cannot be opened, the constructor changes
 * nothing and reports nothing.
 */
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morvane::host::testing {

// Points one of the shell's known folders elsewhere for a test's life, the
// way Windows itself redirects them: the folder's value under "User Shell
// Folders" (the current user's, or with HKEY_LOCAL_MACHINE all users').
class ShellFolderRedirect {
 public:
  ShellFolderRedirect(HKEY root, std::wstring valueName, const std::filesystem::path& folder)
      : root_(root), valueName_(std::move(valueName)) {
    HKEY key = Open();
    if (key == nullptr) return;
    DWORD size = 0;
    // The first query, without a buffer, asks for type and size; the second fetches the bytes.
    // They are kept raw, so an expandable string goes back unexpanded. A value that does not exist
    // leaves old_ empty, which tells the destructor to delete the value.
    if (RegQueryValueExW(key, valueName_.c_str(), nullptr, &oldType_, nullptr, &size) == ERROR_SUCCESS) {
      std::vector<BYTE> value(size);
      if (RegQueryValueExW(key, valueName_.c_str(), nullptr, &oldType_, value.data(), &size) == ERROR_SUCCESS) {
        old_ = std::move(value);
      }
    }
    const std::wstring& path = folder.native();
    // The size is in bytes and includes the terminator: the four characters of C:\t give (4 + 1) *
    // 2 = 10.
    RegSetValueExW(key, valueName_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                   static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }

  ~ShellFolderRedirect() {
    HKEY key = Open();
    if (key == nullptr) return;
    if (old_) {
      RegSetValueExW(key, valueName_.c_str(), 0, oldType_, old_->data(), static_cast<DWORD>(old_->size()));
    } else {
      RegDeleteValueW(key, valueName_.c_str());
    }
    RegCloseKey(key);
  }

  ShellFolderRedirect(const ShellFolderRedirect&) = delete;
  ShellFolderRedirect& operator=(const ShellFolderRedirect&) = delete;

 private:
  HKEY Open() const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root_, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", 0,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
      return nullptr;
    }
    return key;
  }

  HKEY root_;
  std::wstring valueName_;
  DWORD oldType_ = REG_EXPAND_SZ;
  std::optional<std::vector<BYTE>> old_;
};

}  // namespace morvane::host::testing
