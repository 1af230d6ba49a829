/*
 * Makes folders and files that carry an explicit access list from the moment they exist, so no
 * wider access applies even briefly. A private file is made by deleting what is at the path,
 * creating it anew and writing it in chunks; the caller gets either the open handle or, through
 * WritePrivateFile, a closed file. A failed write is removed again.
 */
#include "host/platform/files.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "host/platform/windows/held_file.h"
#include "host/platform/windows/private_access.h"

namespace morvane::host::platform {

std::optional<std::filesystem::path> UserTempFolder() {
  // The user's own temporary folder, inside the profile.
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, path);
  // When the buffer is too small the call returns the size it needs, which is above MAX_PATH.
  if (length == 0 || length > MAX_PATH) return std::nullopt;
  std::filesystem::path folder(std::wstring(path, length));
  // The system's path ends in a separator, which leaves the file name empty; the parent is the
  // same folder without it.
  if (!folder.has_filename()) folder = folder.parent_path();
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return std::nullopt;
    return folder;
  }
  // GetTempPathW does not check that the folder exists, so a missing one is made here.
  if (!MakeUserFolders(folder)) return std::nullopt;
  return folder;
}

bool MakeUserFolders(const std::filesystem::path& folder) {
  const std::unique_ptr<PrivateAccess> access = PrivateAccess::ForFolder();
  if (!access) return false;
  std::filesystem::path path;
  for (const auto& part : folder) {
    path /= part;
    // The root cannot be created: for C:\a\b the steps "C:" and "C:\" are skipped and the first
    // folder made is C:\a.
    if (!path.has_filename() || path == path.root_name()) continue;
    if (!CreateDirectoryW(path.c_str(), access->Attributes()) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  }
  // ERROR_ALREADY_EXISTS is also given for a plain file of that name, so the end result is checked
  // to be a folder.
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

HANDLE WriteHeldPrivateFile(const std::filesystem::path& path, std::string_view contents) {
  // A missing file is fine, but a missing parent folder gives another error and ends the attempt
  // here.
  if (!DeleteFileW(path.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) return INVALID_HANDLE_VALUE;
  const std::unique_ptr<PrivateAccess> access = PrivateAccess::ForFile();
  if (!access) return INVALID_HANDLE_VALUE;
  // CREATE_NEW fails on anything already at the path, a link included.
  // Without FILE_SHARE_WRITE and FILE_SHARE_DELETE, no other open may write,
  // rename or delete it while this handle lives.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, access->Attributes(), CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return INVALID_HANDLE_VALUE;
  bool written = true;
  while (written && !contents.empty()) {
    DWORD count = 0;
    // WriteFile counts in 32 bits, so a size_t length is cut to 1 MiB at most: 2.5 MiB goes as 1,
    // 1 and 0.5. Empty contents skip the loop and leave an empty file.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(contents.size(), 1u << 20));
    // A write that succeeds with zero bytes counts as failed; otherwise the loop would never end.
    written = WriteFile(file, contents.data(), chunk, &count, nullptr) && count > 0;
    contents.remove_prefix(count);
  }
  if (written) return file;
  // The handle does not share deletion, so it must be closed before the file can be deleted.
  CloseHandle(file);
  DeleteFileW(path.c_str());
  return INVALID_HANDLE_VALUE;
}

bool WritePrivateFile(const std::filesystem::path& path, std::string_view contents) {
  HANDLE file = WriteHeldPrivateFile(path, contents);
  if (file == INVALID_HANDLE_VALUE) return false;
  if (CloseHandle(file)) return true;
  DeleteFileW(path.c_str());
  return false;
}

bool RemoveFile(const std::filesystem::path& path) { return DeleteFileW(path.c_str()) != 0; }

bool PathExists(const std::filesystem::path& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace morvane::host::platform
