/*
 * Checks the start-menu scan on Windows with shell links and programs in a scratch folder. The
 * fixture redirects the user's and the common Programs folders there, copies test programs in and
 * makes the links, so a scan has a known set to find. Links are made and read through the shell's
 * COM objects, so COM must be initialised on the thread first. The tests compare programs, labels,
 * icons and order, and also run the scan behind the cache and on a thread of its own.
 */
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <fstream>
#include <thread>

#include "host/platform/path_text.h"
#include "host/platform/start_menu.h"
#include "host/platform/testing/scoped_environment.h"
#include "host/platform/testing/scratch_folder.h"
#include "host/platform/windows/file_icon.h"
#include "host/platform/windows/testing/test_programs.h"
#include "host/vpn_plugin/app_cache.h"
#include "host/vpn_plugin/installed_apps.h"
#include "host/vpn_plugin/testing/shell_folder_redirect.h"

namespace morvane::host {
namespace {

using platform::PathText;

// A shell link at `shortcut` to `target`. With `written`, the target as
// written with environment variables goes into the link's block for it too,
// as the shell itself writes such a link; a link object that takes no such
// block (Wine's) keeps the target alone, and the test of the expansion then
// says so.
void MakeShortcut(const std::filesystem::path& shortcut, const std::wstring& target,
                  const std::optional<std::wstring>& written = std::nullopt) {
  std::filesystem::create_directories(shortcut.parent_path());
  IShellLinkW* link = nullptr;
  // A failed ASSERT leaves only this function; the test that called it goes on with the failure
  // recorded.
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                         reinterpret_cast<void**>(&link))));
  IShellLinkDataList* data = nullptr;
  if (written && SUCCEEDED(link->QueryInterface(IID_IShellLinkDataList, reinterpret_cast<void**>(&data)))) {
    EXP_SZ_LINK block{};
    block.cbSize = sizeof block;
    block.dwSignature = EXP_SZ_LINK_SIG;
    // The block holds the target twice, in the ANSI code page and in UTF-16, and both are filled.
    // The length -1 has the terminator converted too.
    WideCharToMultiByte(CP_ACP, 0, written->c_str(), -1, block.szTarget, MAX_PATH, nullptr, nullptr);
    // Copies at most MAX_PATH - 1 characters into a zeroed block, so the text stays terminated
    // even when it is cut.
    wcsncpy(block.swzTarget, written->c_str(), MAX_PATH - 1);
    data->AddDataBlock(&block);
    data->Release();
  }
  IPersistFile* file = nullptr;
  // The chain stops at the first failure, so `file` is still null when SetPath or the query fails;
  // the release below checks for that.
  const bool saved = SUCCEEDED(link->SetPath(target.c_str())) &&
                     SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
                     SUCCEEDED(file->Save(shortcut.c_str(), TRUE));
  if (file != nullptr) file->Release();
  link->Release();
  // Comes after both releases because a failed ASSERT returns at once.
  ASSERT_TRUE(saved) << shortcut;
}

// The target as the link holds it, unexpanded.
std::wstring RawTarget(const std::filesystem::path& shortcut) {
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    return {};
  }
  IPersistFile* file = nullptr;
  // Stays empty when a later call fails. An empty result differs from the written target, so the
  // test of the expansion is then skipped.
  wchar_t raw[MAX_PATH] = {};
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    if (SUCCEEDED(file->Load(shortcut.c_str(), STGM_READ))) link->GetPath(raw, MAX_PATH, nullptr, SLGP_RAWPATH);
    file->Release();
  }
  link->Release();
  return raw;
}

void CopyProgram(const std::filesystem::path& program, const std::filesystem::path& to) {
  // copy_file makes no folders, and Uninstall/Cleaner.exe needs one below Apps.
  std::filesystem::create_directories(to.parent_path());
  std::filesystem::copy_file(program, to, std::filesystem::copy_options::overwrite_existing);
}

// Looks only at the fixed start of a PNG: the 8-byte signature, then the first chunk with its name
// at 12, the width at 16 and the height at 20. That makes 24 bytes, and the size check guards
// every index used below.
bool IsPngOfSize(const std::vector<std::uint8_t>& png, std::uint32_t size) {
  constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (png.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin())) return false;
  // PNG numbers are big-endian: 00 00 00 20 reads as 32. The bytes are widened before the shift,
  // so a high bit does not land in a signed int's sign.
  auto big = [&](size_t at) {
    return std::uint32_t{png[at]} << 24 | std::uint32_t{png[at + 1]} << 16 | std::uint32_t{png[at + 2]} << 8 | png[at + 3];
  };
  return std::string(png.begin() + 12, png.begin() + 16) == "IHDR" && big(16) == size && big(20) == size;
}

// Fits the IconRenderer type. The icon text is taken as a file path, and the stop token is
// ignored, which that type permits.
std::vector<std::uint8_t> RenderIcon(const std::string& icon, int size, std::stop_token) {
  return platform::RenderIconPng(platform::PathOfText(icon), size);
}

// Both Start-menu folders redirected into a scratch folder, with the
// programs their shortcuts point to.
class WindowsStartMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the first MakeShortcut. A thread that was initialised already also
    // reports success, and that call needs its CoUninitialize as well.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    const std::filesystem::path child = platform::testing::TestChildPath();
    // One program is copied under many names, since the scan tells programs apart by path and not
    // by content.
    for (const char* name : {"Tool.exe", "Shared.exe", "Upper.EXE", "Expanded.exe", "Lower.exe", "CommonOnly.exe",
                             "unins000.exe", "UninstallHelper.exe", "Uninstall/Cleaner.exe"}) {
      CopyProgram(child, Apps() / name);
    }
    // Expected under "Beschriebenes Werkzeug" and not under its link's name, Described: this label
    // comes from the program.
    CopyProgram(platform::testing::DescribedProgramPath(), Apps() / "Described.exe");
    // The document and the folder below exist, so their links are left out because they lead to no
    // program, not because the target is missing.
    std::ofstream(Apps() / "Readme.txt") << "a document";
    std::filesystem::create_directories(Apps() / "Folder");

    MakeShortcut(User() / "My Tool.lnk", App(L"Tool.exe"));
    MakeShortcut(User() / "Described.lnk", App(L"Described.exe"));
    MakeShortcut(User() / "Tools" / "Cleaner.lnk", App(L"Uninstall\\Cleaner.exe"));
    MakeShortcut(User() / "Shared.lnk", App(L"Shared.exe"));
    MakeShortcut(User() / "Upper.lnk", App(L"Upper.EXE"));
    MakeShortcut(User() / "Expanded.lnk", App(L"Expanded.exe"), kExpandedWritten);
    // The capital suffix is the point: such a link is not read. Nothing else links to Lower.exe,
    // so it must be absent from the list.
    MakeShortcut(User() / "Ignored.LNK", App(L"Lower.exe"));
    MakeShortcut(User() / "Remove.lnk", App(L"unins000.exe"));
    MakeShortcut(User() / "Uninstall Helper.lnk", App(L"UninstallHelper.exe"));
    MakeShortcut(User() / "Readme.lnk", App(L"Readme.txt"));
    MakeShortcut(User() / "Folder.lnk", App(L"Folder"));
    // The same file as the user's Shared link in other letters. It has to be recognised as known,
    // so the label "Shared Too" does not appear.
    MakeShortcut(Common() / "Shared Too.lnk", ToUpper(App(L"Shared.exe")));
    MakeShortcut(Common() / "Only Here.lnk", App(L"CommonOnly.exe"));
  }

  void TearDown() override { CoUninitialize(); }

  // The variable is the one variable_ sets to the Apps folder, so this expands to the path that
  // App(L"Expanded.exe") gives.
  static constexpr wchar_t kExpandedWritten[] = L"%MORVANE_TEST_APPS%\\Expanded.exe";

  std::filesystem::path Apps() const { return scratch_ / "Apps"; }
  std::filesystem::path User() const { return scratch_ / "User Programs"; }
  std::filesystem::path Common() const { return scratch_ / "Common Programs"; }
  std::wstring App(const std::wstring& name) const { return (Apps() / name).native(); }
  std::string AppText(const std::wstring& name) const { return PathText(Apps() / name); }

  static std::wstring ToUpper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(towupper(c));
    return text;
  }

  // Must stay the first member: the ones below use User(), Common() and Apps() in their
  // initialisers, and those read it. It is also destroyed last, after the redirects are gone.
  testing::ScratchFolder scratch_;
  testing::ShellFolderRedirect user_{HKEY_CURRENT_USER, L"Programs", User()};
  testing::ShellFolderRedirect common_{HKEY_LOCAL_MACHINE, L"Common Programs", Common()};
  testing::ScopedEnvironment variable_{"MORVANE_TEST_APPS", PathText(Apps())};
};

// The order matters to the scan: the folder read first gives a program its label when both have a
// link to it.
TEST_F(WindowsStartMenuTest, TheFoldersAreTheUsersThenAllUsersPrograms) {
  std::filesystem::create_directories(User());
  std::filesystem::create_directories(Common());
  const std::vector<std::filesystem::path> folders = platform::StartMenuFolders();
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0], User());
  EXPECT_EQ(folders[1], Common());
}

// Thirteen links give seven programs. Dropped are the .LNK one, two uninstallers, the document,
// the folder and the common link to Shared.exe.
TEST_F(WindowsStartMenuTest, OneEntryPerProgramTheUsersFirstWithItsLabel) {
  const std::vector<InstalledApp> apps = EnumerateStartMenuApps(RenderIcon);
  std::vector<std::pair<std::string, std::string>> found;
  for (const InstalledApp& app : apps) found.emplace_back(app.packageName, app.label);
  const std::vector<std::pair<std::string, std::string>> userApps = {
      {AppText(L"Tool.exe"), "My Tool"},
      {AppText(L"Described.exe"), "Beschriebenes Werkzeug"},
      {AppText(L"Uninstall\\Cleaner.exe"), "Cleaner"},
      {AppText(L"Shared.exe"), "Shared"},
      {AppText(L"Upper.EXE"), "Upper"},
      {AppText(L"Expanded.exe"), "Expanded"},
  };
  // Has to end the test on failure: with an empty list, found.end() - 1 below would be invalid.
  ASSERT_EQ(found.size(), userApps.size() + 1);
  // The user's folder in the order its walk met them, then what only all
  // users' folder has.
  std::vector<std::pair<std::string, std::string>> firstPart(found.begin(), found.end() - 1);
  std::sort(firstPart.begin(), firstPart.end());
  std::vector<std::pair<std::string, std::string>> expected = userApps;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(firstPart, expected);
  EXPECT_EQ(found.back(), (std::pair<std::string, std::string>{AppText(L"CommonOnly.exe"), "Only Here"}));
}

TEST_F(WindowsStartMenuTest, ATargetWrittenWithAVariableIsExpanded) {
  // With a link that keeps only the expanded path, the check below would pass without any
  // expansion, so the test is skipped instead.
  if (RawTarget(User() / "Expanded.lnk") != kExpandedWritten) {
    GTEST_SKIP() << "this shell link object keeps no target written with variables (Wine's takes no "
                    "EXP_SZ block and stores the expanded path only)";
  }
  const std::vector<InstalledApp> apps = EnumerateStartMenuApps(RenderIcon);
  EXPECT_TRUE(std::any_of(apps.begin(), apps.end(),
                          [&](const InstalledApp& app) { return app.packageName == AppText(L"Expanded.exe"); }));
}

TEST_F(WindowsStartMenuTest, EveryProgramHasA32By32PngIcon) {
  const std::vector<InstalledApp> apps = EnumerateStartMenuApps(RenderIcon);
  // The loop below would check nothing in an empty list and pass.
  ASSERT_FALSE(apps.empty());
  for (const InstalledApp& app : apps) EXPECT_TRUE(IsPngOfSize(app.iconPng, kAppIconSize)) << app.packageName;
  EXPECT_TRUE(platform::RenderIconPng(Apps() / "missing.exe", kAppIconSize).empty());
}

// The folders are deleted between the two requests, so the second answer cannot come from a scan.
// The comparison covers order, labels and icon bytes, as InstalledApp compares all its fields.
TEST_F(WindowsStartMenuTest, TheSecondRequestIsAnsweredFromTheCacheInTheSameOrder) {
  AppCache cache([](std::stop_token) { return EnumerateStartMenuApps(RenderIcon); });
  const std::vector<InstalledApp> first = cache.Apps().value();
  ASSERT_FALSE(first.empty());
  std::filesystem::remove_all(User());
  std::filesystem::remove_all(Common());
  EXPECT_EQ(cache.Apps(), first);
  EXPECT_TRUE(EnumerateStartMenuApps(RenderIcon).empty()) << "a fresh scan sees the folders gone";
}

// COM is initialised per thread, and SetUp did so only for the test's own. The new thread starts
// without it, so the scan has to see to it itself to read any link.
TEST_F(WindowsStartMenuTest, AScanOnAThreadOfItsOwnInitialisesCom) {
  std::vector<InstalledApp> apps;
  std::thread worker([&apps] { apps = EnumerateStartMenuApps(RenderIcon); });
  worker.join();
  EXPECT_EQ(apps.size(), 7u);
}

}  // namespace
}  // namespace morvane::host
