/*
 * Checks the private file and folder functions on a scratch folder, reading contents and access
 * lists back from the system. The access checks first set a known list on a probe file beside the
 * target, and are skipped where the file system does not return it unchanged. The expected list is
 * protected from inheritance and names exactly the current user, the Administrators group and the
 * system account.
 */
#include "host/platform/files.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "host/platform/testing/file_facts.h"
#include "host/platform/testing/scratch_folder.h"
#include "host/platform/windows/private_access.h"

namespace morvane::host::platform {
namespace {

using testing::ReadText;

// The text form can be compared and kept in a set, while a SID is a pointer into someone else's
// memory. An unreadable SID gives an empty string, which matches no expected account.
std::wstring SidText(PSID sid) {
  LPWSTR text = nullptr;
  if (!ConvertSidToStringSidW(sid, &text)) return {};
  // Copied because the system's string has to be freed with LocalFree.
  std::wstring copy = text;
  LocalFree(text);
  return copy;
}

// With its defaults it stands for a list that could not be read, which fails the checks made on
// it.
struct AccessList {
  bool present = false;
  bool inheritsNothing = false;
  // The accounts that an allowing entry names.
  std::set<std::wstring> allowed;
  // Counts entries of every type, so a denying or repeated entry shows here although the set hides
  // it.
  size_t entries = 0;
};

// The access list as the system keeps it for `path`.
AccessList AccessListOf(const std::filesystem::path& path) {
  AccessList list;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                            &descriptor) != ERROR_SUCCESS) {
    return list;
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(descriptor, &control, &revision);
  // A null list grants everyone full access, unlike an empty one, which grants nobody any.
  list.present = dacl != nullptr;
  list.inheritsNothing = (control & SE_DACL_PROTECTED) != 0;
  if (dacl != nullptr) {
    list.entries = dacl->AceCount;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
      void* entry = nullptr;
      if (!GetAce(dacl, i, &entry)) continue;
      auto* header = static_cast<ACE_HEADER*>(entry);
      // Only an allowing entry is read as ACCESS_ALLOWED_ACE below; other types may be laid out
      // differently.
      if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
      // The SID is stored inside the entry, beginning at SidStart, so its address is the SID.
      list.allowed.insert(SidText(&static_cast<ACCESS_ALLOWED_ACE*>(entry)->SidStart));
    }
  }
  // The list points into the descriptor, so this comes after the last read of an entry.
  LocalFree(descriptor);
  return list;
}

// Whether the file system keeps the access lists it is given: a protected
// list set on a probe file is read back as it was set.
bool AccessListsAreKept(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / "access-probe";
  // Closed at once: the probe only has to exist, and its handle shares nothing.
  CloseHandle(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  PSECURITY_DESCRIPTOR wanted = nullptr;
  // P protects the list from inheritance; the two entries give full access to Administrators (BA)
  // and the system account (SY).
  ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;BA)(A;;FA;;;SY)", SDDL_REVISION_1, &wanted,
                                                       nullptr);
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL dacl = nullptr;
  GetSecurityDescriptorDacl(wanted, &present, &dacl, &defaulted);
  SetNamedSecurityInfoW(const_cast<wchar_t*>(probe.c_str()), SE_FILE_OBJECT,
                        DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr, dacl,
                        nullptr);
  // The list being set lies inside this descriptor, so it is freed only after the call that
  // applies it.
  LocalFree(wanted);
  const AccessList kept = AccessListOf(probe);
  DeleteFileW(probe.c_str());
  // The same two accounts as SIDs: S-1-5-32-544 is Administrators and S-1-5-18 the system. An
  // inherited entry for another account makes the sets differ.
  return kept.inheritsNothing && kept.allowed == std::set<std::wstring>{L"S-1-5-32-544", L"S-1-5-18"};
}

void ExpectOnlyUserAdministratorsAndSystem(const std::filesystem::path& path) {
  // The probe goes into the target's own folder, so it meets the same file system. Skipping
  // returns from this helper but not from the test, so the tests call it last.
  if (!AccessListsAreKept(path.parent_path())) {
    GTEST_SKIP() << "this file system keeps no access lists (Wine derives them from the Unix mode)";
  }
  const AccessList list = AccessListOf(path);
  ASSERT_TRUE(list.present);
  EXPECT_TRUE(list.inheritsNothing);
  // Three entries for three different allowed accounts leave no room for a denying or second
  // entry.
  EXPECT_EQ(list.entries, 3u);
  EXPECT_EQ(list.allowed, (std::set<std::wstring>{CurrentUserSid(), L"S-1-5-32-544", L"S-1-5-18"}));
}

class WindowsFilesTest : public ::testing::Test {
 protected:
  testing::ScratchFolder scratch_;
};

TEST_F(WindowsFilesTest, APrivateFileHoldsTheContentsForTheUserAdministratorsAndSystemOnly) {
  const std::filesystem::path file = scratch_ / "morvane_nimbrel.json";
  // A little over 3,000,000 bytes takes three rounds of the write loop, two of 1,048,576 and a
  // rest, and the umlaut shows that bytes pass unchanged.
  const std::string contents = std::string("{\"id\":\"Zürich\"}\n") + std::string(3'000'000, 'x');
  ASSERT_TRUE(WritePrivateFile(file, contents));
  EXPECT_EQ(ReadText(file), contents);
  ExpectOnlyUserAdministratorsAndSystem(file);
}

TEST_F(WindowsFilesTest, AnOldFileIsReplacedWholly) {
  const std::filesystem::path file = scratch_ / "last_config.json";
  // The temporary stream closes at the end of this statement, so the file can be deleted. Its 5000
  // bytes would show behind "new" if it were overwritten in place.
  std::ofstream(file, std::ios::binary) << std::string(5000, 'o');
  ASSERT_TRUE(WritePrivateFile(file, "new"));
  EXPECT_EQ(ReadText(file), "new");
  ExpectOnlyUserAdministratorsAndSystem(file);
}

TEST_F(WindowsFilesTest, NothingIsLeftWhenTheFileCannotBeMade) {
  // The missing parent is not created on the way, as the next check shows.
  EXPECT_FALSE(WritePrivateFile(scratch_ / "missing" / "file.json", "x"));
  EXPECT_FALSE(PathExists(scratch_ / "missing"));
  // A folder at the path cannot be deleted as a file, so the write fails before anything is
  // created.
  std::filesystem::create_directory(scratch_ / "a folder");
  EXPECT_FALSE(WritePrivateFile(scratch_ / "a folder", "x"));
}

TEST_F(WindowsFilesTest, FoldersOnTheWayAreMadeForTheUser) {
  const std::filesystem::path folder = scratch_ / "a" / "b" / "Quorlin";
  ASSERT_TRUE(MakeUserFolders(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(MakeUserFolders(folder)) << "an existing folder is fine";
  // The topmost new folder is checked, since the list must be set on each folder made and not just
  // on the last.
  ExpectOnlyUserAdministratorsAndSystem(scratch_ / "a");
}

TEST_F(WindowsFilesTest, ExistsAndRemove) {
  const std::filesystem::path file = scratch_ / "file";
  EXPECT_FALSE(PathExists(file));
  EXPECT_FALSE(RemoveFile(file));
  std::ofstream(file) << "x";
  EXPECT_TRUE(PathExists(file));
  EXPECT_TRUE(PathExists(scratch_.path()));
  EXPECT_TRUE(RemoveFile(file));
  EXPECT_FALSE(PathExists(file));
}

TEST(WindowsUserTempFolderTest, IsTheUsersTemporaryFolder) {
  const std::optional<std::filesystem::path> folder = UserTempFolder();
  ASSERT_TRUE(folder);
  EXPECT_TRUE(std::filesystem::is_directory(*folder));
  EXPECT_TRUE(folder->has_filename()) << "no trailing separator: names are joined to it";
  // Joining an empty name gives both sides a trailing separator, so that difference does not
  // count.
  EXPECT_EQ(*folder / "", std::filesystem::temp_directory_path() / "");
}

}  // namespace
}  // namespace morvane::host::platform
