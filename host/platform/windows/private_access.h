#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace morvane::host::platform {

// The current user's account (SID) in its text form; empty when it cannot
// be read.
std::wstring CurrentUserSid();

// A security descriptor whose access list lets only the current user, the
// administrators and the system in, and takes nothing from the folder above.
class PrivateAccess {
 public:
  // For a file; for a folder the entries pass on to what is made inside it.
  // None when the user's account cannot be read.
  static std::unique_ptr<PrivateAccess> ForFile();
  static std::unique_ptr<PrivateAccess> ForFolder();
  ~PrivateAccess();
  PrivateAccess(const PrivateAccess&) = delete;
  PrivateAccess& operator=(const PrivateAccess&) = delete;

  // For CreateFileW and CreateDirectoryW; valid while this object lives.
  SECURITY_ATTRIBUTES* Attributes() { return &attributes_; }

 private:
  static std::unique_ptr<PrivateAccess> WithEntryFlags(const std::wstring& flags);
  explicit PrivateAccess(PSECURITY_DESCRIPTOR descriptor);
  PSECURITY_DESCRIPTOR descriptor_;
  SECURITY_ATTRIBUTES attributes_;
};

}  // namespace morvane::host::platform
