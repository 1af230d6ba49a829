/*
 * Builds the access list that keeps files and folders private to the current user. The user's SID
 * is read from the process token, written into SDDL text and converted into a descriptor that the
 * PrivateAccess object owns. Files and folders differ only in the inheritance flags. A failed step
 * gives null, not an object with wider access.
 */
#include "host/platform/windows/private_access.h"

#include <sddl.h>

#include <string>
#include <vector>

namespace morvane::host::platform {

std::wstring CurrentUserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  // Called without a buffer, this fails by design and only reports the size needed; size stays 0
  // when there is nothing to read.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> buffer(size);
  std::wstring text;
  if (size != 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
    LPWSTR sid = nullptr;
    // The SID pointer leads into buffer, so buffer must outlive this conversion.
    if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
      text = sid;
      LocalFree(sid);
    }
  }
  CloseHandle(token);
  return text;
}

std::unique_ptr<PrivateAccess> PrivateAccess::ForFile() { return WithEntryFlags(L""); }

// Inherited by files (OI) and folders (CI) made inside.
std::unique_ptr<PrivateAccess> PrivateAccess::ForFolder() { return WithEntryFlags(L"OICI"); }

std::unique_ptr<PrivateAccess> PrivateAccess::WithEntryFlags(const std::wstring& flags) {
  const std::wstring user = CurrentUserSid();
  if (user.empty()) return nullptr;
  // Protected (P): nothing inherited from above. Full access for the user,
  // the built-in administrators (BA) and the system (SY).
  const std::wstring sddl =
      L"D:P(A;" + flags + L";FA;;;" + user + L")(A;" + flags + L";FA;;;BA)(A;" + flags + L";FA;;;SY)";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
    return nullptr;
  }
  // The constructor is private, so make_unique could not reach it.
  return std::unique_ptr<PrivateAccess>(new PrivateAccess(descriptor));
}

// FALSE keeps handles opened with these attributes from being inherited by child processes.
PrivateAccess::PrivateAccess(PSECURITY_DESCRIPTOR descriptor)
    : descriptor_(descriptor), attributes_{sizeof(SECURITY_ATTRIBUTES), descriptor, FALSE} {}

PrivateAccess::~PrivateAccess() { LocalFree(descriptor_); }

}  // namespace morvane::host::platform
