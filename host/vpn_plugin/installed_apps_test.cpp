#include "host/vpn_plugin/installed_apps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "host/vpn_plugin/testing/menu_folders.h"

// The start menu's programs as the XDG desktop entries of the user and the
// system list them.

namespace morvane::host {
namespace {

using testing::MenuFolders;

std::vector<std::string> Names(const std::vector<InstalledApp>& apps) {
  std::vector<std::string> names;
  for (const InstalledApp& app : apps) names.push_back(app.packageName);
  return names;
}

class InstalledAppsTest : public ::testing::Test {
 protected:
  std::vector<InstalledApp> Scan() {
    return EnumerateStartMenuApps([this](const std::string& icon, int size, std::stop_token) {
      rendered_.push_back(icon);
      EXPECT_EQ(size, 32);
      return icon == "tool-icon" ? std::vector<std::uint8_t>{1, 2, 3} : std::vector<std::uint8_t>{};
    });
  }

  MenuFolders folders_;
  std::vector<std::string> rendered_;
};

TEST_F(InstalledAppsTest, AProgramOfTheUserAndOfTheSystemInAnyCaseIsListedOnceAsTheUsers) {
  const auto tool = folders_.Program("bin/Tool");
  folders_.Program("bin/tool");
  const auto other = folders_.Program("bin/other");
  MenuFolders::Entry(folders_.System(), "tool.desktop", "Type=Application\nName=System Tool\nExec=" +
                                                            (folders_.Path("bin/tool")).string() + "\n");
  MenuFolders::Entry(folders_.MoreSystem(), "other.desktop", "Type=Application\nName=Other\nExec=other\n");
  MenuFolders::Entry(folders_.User(), "mine.desktop", "Type=Application\nName=My Tool\nExec=Tool\n");

  const std::vector<InstalledApp> apps = Scan();
  ASSERT_EQ(Names(apps), (std::vector<std::string>{tool, other}));
  EXPECT_EQ(apps[0].label, "My Tool");
  EXPECT_EQ(apps[1].label, "Other");
}

TEST_F(InstalledAppsTest, OnlyApplicationEntriesShownInTheMenuThatStartAProgramCount) {
  folders_.Program("bin/tool");
  folders_.Program("bin/plain", 0644);
  const std::vector<std::pair<std::string, std::string>> skipped = {
      {"hidden", "Type=Application\nHidden=true\nExec=tool\n"},
      {"no display", "Type=Application\nNoDisplay=true\nExec=tool\n"},
      {"a link", "Type=Link\nURL=https://example.com\nExec=tool\n"},
      {"no type", "Exec=tool\n"},
      {"no exec", "Type=Application\nName=Tool\n"},
      {"not executable", "Type=Application\nExec=plain\n"},
      {"missing program", "Type=Application\nExec=nowhere --flag\n"},
      {"relative path", "Type=Application\nExec=bin/tool\n"},
      {"try exec missing", "Type=Application\nTryExec=nowhere\nExec=tool\n"},
      {"a folder", "Type=Application\nExec=" + folders_.Path("bin").string() + "\n"},
  };
  for (const auto& [name, lines] : skipped) {
    const auto entry = MenuFolders::Entry(folders_.User(), "entry.desktop", lines);
    EXPECT_EQ(Names(Scan()), std::vector<std::string>{}) << name;
    std::filesystem::remove(entry);
  }
  // Only the main group counts, and only files named as entries.
  std::ofstream(folders_.User() / "action.desktop") << "[Desktop Action new]\nType=Application\nExec=tool\n";
  MenuFolders::Entry(folders_.User(), "tool.Desktop", "Type=Application\nExec=tool\n");
  MenuFolders::Entry(folders_.User(), "tool.txt", "Type=Application\nExec=tool\n");
  EXPECT_EQ(Names(Scan()), std::vector<std::string>{});
}

TEST_F(InstalledAppsTest, TheTargetIsTheProgramThatTheExecLineStarts) {
  const auto tool = folders_.Program("bin/tool");
  const auto spaced = folders_.Program("My Apps/app 100%");
  const std::vector<std::pair<std::string, std::filesystem::path>> cases = {
      {"tool", tool},
      {"tool --new-window %U", tool},
      {"%U tool", tool},
      {"tool\t%f", tool},
      {tool.string() + " -x", tool},
      {"\"" + folders_.Path("My Apps/app 100%%").string() + "\" %F", spaced},
  };
  for (const auto& [exec, target] : cases) {
    const auto entry = MenuFolders::Entry(folders_.User(), "entry.desktop", "Type=Application\nExec=" + exec + "\n");
    EXPECT_EQ(Names(Scan()), std::vector<std::string>{target}) << exec;
    std::filesystem::remove(entry);
  }
}

TEST_F(InstalledAppsTest, UninstallersAreLeftOutByTheirFileNameAlone) {
  const std::vector<std::pair<std::string, bool>> programs = {
      {"bin/unins000", false},
      {"bin/Uninstall Tool", false},
      {"bin/tool-UNINSTALLER", false},
      {"Uninstall/tool", true},
      {"unins0/helper", true},
  };
  for (const auto& [program, listed] : programs) {
    const auto path = folders_.Program(program);
    const auto entry =
        MenuFolders::Entry(folders_.User(), "entry.desktop", "Type=Application\nExec=\"" + path.string() + "\"\n");
    EXPECT_EQ(Scan().size(), listed ? 1u : 0u) << program;
    std::filesystem::remove(entry);
  }
}

TEST_F(InstalledAppsTest, FoldersAreWalkedDepthFirstWithoutFollowingLinks) {
  for (const char* name : {"a", "b", "c", "d"}) folders_.Program(std::string("bin/") + name);
  MenuFolders::Entry(folders_.User(), "x/y/a.desktop", "Type=Application\nName=A\nExec=a\n");
  MenuFolders::Entry(folders_.User(), "x/b.desktop", "Type=Application\nExec=b\n");
  MenuFolders::Entry(folders_.Path("elsewhere"), "c.desktop", "Type=Application\nExec=c\n");
  std::filesystem::create_directory_symlink(folders_.Path("elsewhere"), folders_.User() / "linked");
  MenuFolders::Entry(folders_.System(), "d.desktop", "Type=Application\nExec=d\n");

  const std::vector<InstalledApp> apps = Scan();
  const std::vector<std::string> names = Names(apps);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names.back(), folders_.Path("bin/d"));
  // Within the user's folder the file system's order; a folder's entries
  // follow it.
  EXPECT_NE(std::find(names.begin(), names.end(), folders_.Path("bin/a")), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), folders_.Path("bin/b")), names.end());
  EXPECT_EQ(apps.back().label, "d");
}

TEST_F(InstalledAppsTest, IconsAreRenderedAt32PixelsAndAMissingOneLeavesNone) {
  for (const char* name : {"a", "b", "c"}) folders_.Program(std::string("bin/") + name);
  MenuFolders::Entry(folders_.User(), "a.desktop", "Type=Application\nIcon=tool-icon\nExec=a\n");
  MenuFolders::Entry(folders_.User(), "b.desktop", "Type=Application\nIcon=missing-icon\nExec=b\n");
  MenuFolders::Entry(folders_.System(), "c.desktop", "Type=Application\nExec=c\n");

  for (const InstalledApp& app : Scan()) {
    const bool drawn = app.packageName == folders_.Path("bin/a");
    const std::vector<std::uint8_t> icon = drawn ? std::vector<std::uint8_t>{1, 2, 3} : std::vector<std::uint8_t>{};
    EXPECT_EQ(app.iconPng, icon) << app.packageName;
  }
  std::sort(rendered_.begin(), rendered_.end());
  EXPECT_EQ(rendered_, (std::vector<std::string>{"missing-icon", "tool-icon"}));
}

TEST_F(InstalledAppsTest, AStoppedScanReadsNoFurtherEntry) {
  for (const char* name : {"a", "b", "c"}) {
    folders_.Program(std::string("bin/") + name);
    MenuFolders::Entry(folders_.User(), std::string(name) + ".desktop",
                       std::string("Type=Application\nIcon=icon\nExec=") + name + "\n");
  }
  std::stop_source quit;
  int drawn = 0;
  const std::vector<InstalledApp> apps = EnumerateStartMenuApps(
      [&](const std::string&, int, std::stop_token stop) {
        ++drawn;
        quit.request_stop();
        EXPECT_TRUE(stop.stop_requested());
        return std::vector<std::uint8_t>{};
      },
      quit.get_token());
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(apps.size(), 1u);
}

TEST_F(InstalledAppsTest, NoMenuFoldersGiveNoApplications) { EXPECT_EQ(Scan().size(), 0u); }

TEST(Base64EncodeTest, EncodesEveryStartedTripleAsFourCharacters) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xfb\xff", "+/8="},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>(bytes.begin(), bytes.end())), text) << text;
  }
}

TEST(ToLowerWideTest, LowerCasesLettersAndKeepsEverythingElse) {
  EXPECT_EQ(ToLowerWide("/Opt/APP.exe"), "/opt/app.exe");
  EXPECT_EQ(ToLowerWide("a\xff" "B"), "a\xff" "b");
  EXPECT_EQ(ToLowerWide("Zo\xc3\xab"), "zo\xc3\xab");
}

}  // namespace
}  // namespace morvane::host
