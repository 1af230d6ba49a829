/*
 * Checks the start-menu scan against entry and program files that a test lays out through folders_
 * before it calls Scan. Scan runs the enumeration with a fake icon renderer that notes the
 * requested names in rendered_, so a test can compare both the list and the icons asked for. Where
 * a table test writes entry.desktop, it removes the file again before the next row, so that a row
 * sees only its own entry. The Flatpak fixture adds deployed applications and exported entries to
 * the same scan, and the text helpers at the end are tested without files.
 */
#include "host/vpn_plugin/installed_apps.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Keeps the scan's order and any duplicates, so a comparison with a literal list checks order and
// uniqueness too.
std::vector<std::string> Names(const std::vector<InstalledApp>& apps) {
  std::vector<std::string> names;
  for (const InstalledApp& app : apps) names.push_back(app.packageName);
  return names;
}

// GoogleTest builds a new fixture object for each test, so the icon names noted by one test do not
// reach another.
class InstalledAppsTest : public ::testing::Test {
 protected:
  // The renderer draws "tool-icon" alone, as the bytes 1, 2, 3, and returns nothing for other
  // names. No stop token is passed, so the scan runs to its end.
  std::vector<InstalledApp> Scan() {
    return EnumerateStartMenuApps([this](const std::string& icon, int size, std::stop_token) {
      rendered_.push_back(icon);
      // Written as a number and not as kAppIconSize, so that a change of the constant fails here.
      EXPECT_EQ(size, 32);
      return icon == "tool-icon" ? std::vector<std::uint8_t>{1, 2, 3} : std::vector<std::uint8_t>{};
    });
  }

  MenuFolders folders_;
  // Adds up over the scans of one test. The tests that read it sort it first, so the order of
  // rendering is not part of what they check.
  std::vector<std::string> rendered_;
};

// Tool and tool count as one program because case is ignored. The user's entry is met first, so
// its spelling and its label "My Tool" stay, and the system's entry for bin/tool adds nothing.
TEST_F(InstalledAppsTest, AProgramOfTheUserAndOfTheSystemInAnyCaseIsListedOnceAsTheUsers) {
  const auto tool = folders_.Program("bin/Tool");
  // Both spellings exist as programs, so the system's entry is dropped as a duplicate and not
  // because its program is missing.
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

// Where a row's Exec names tool, that program exists and can be run, so the row is skipped for the
// reason in its name and not for lack of a program.
TEST_F(InstalledAppsTest, OnlyApplicationEntriesShownInTheMenuThatStartAProgramCount) {
  folders_.Program("bin/tool");
  // Mode 0644 has no execute bit: the file is found but cannot be started.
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
  // The suffix is compared with its case, unlike program paths: the same lines in a file named
  // tool.desktop would list the program.
  MenuFolders::Entry(folders_.User(), "tool.Desktop", "Type=Application\nExec=tool\n");
  MenuFolders::Entry(folders_.User(), "tool.txt", "Type=Application\nExec=tool\n");
  EXPECT_EQ(Names(Scan()), std::vector<std::string>{});
}

// The rows cover how an Exec line is taken apart: arguments and field codes such as %U are
// dropped, even ahead of the program, a tab separates words as a space does, and quotes hold a
// path with spaces together.
TEST_F(InstalledAppsTest, TheTargetIsTheProgramThatTheExecLineStarts) {
  const auto tool = folders_.Program("bin/tool");
  // Exec lines write a percent sign doubled, so "app 100%%" in the last row has to be read as the
  // file name "app 100%".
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

// Assignments after env are skipped, quoted ones too: in the second row GDK_BACKEND=x11 and
// "LANG=C UTF" are passed over and tool is the program. With nothing but assignments there is no
// program to list.
TEST_F(InstalledAppsTest, EntriesStartedThroughEnvAreListedByTheProgramEnvRuns) {
  // With env itself in place, the rows that expect nothing cannot pass merely because env is not
  // found.
  folders_.Program("bin/env");
  const auto tool = folders_.Program("bin/tool");
  const auto other = folders_.Program("bin/other");
  const std::vector<std::pair<std::string, std::vector<std::filesystem::path>>> cases = {
      {"env tool", {tool}},
      {"env GDK_BACKEND=x11 \"LANG=C UTF\" tool %U", {tool}},
      {"\"" + folders_.Path("bin/env").string() + "\" A=1 " + other.string() + " --new", {other}},
      // What else env may be told is not read: nothing is listed.
      {"env -u NAME tool", {}},
      {"env A=1", {}},
  };
  for (const auto& [exec, listed] : cases) {
    const auto entry = MenuFolders::Entry(folders_.User(), "entry.desktop", "Type=Application\nExec=" + exec + "\n");
    std::vector<std::string> expected(listed.begin(), listed.end());
    EXPECT_EQ(Names(Scan()), expected) << exec;
    std::filesystem::remove(entry);
  }

  // Both entries start the same env. If env's path were the key, the second would be dropped as a
  // duplicate of the first.
  MenuFolders::Entry(folders_.User(), "tool.desktop", "Type=Application\nName=Tool\nExec=env A=1 tool\n");
  MenuFolders::Entry(folders_.User(), "other.desktop", "Type=Application\nName=Other\nExec=env B=2 other\n");
  const std::vector<InstalledApp> apps = Scan();
  ASSERT_EQ(apps.size(), 2u);
  // Two files in one folder come in the file system's order, so the programs are matched by label
  // and not by position.
  for (const InstalledApp& app : apps) EXPECT_EQ(app.packageName, app.label == "Tool" ? tool : other);
}

// A flatpak installation as flatpak lays one out: the deployed application's
// metadata and files under app/<id>/<arch>/<branch>/active, `current`
// linked to the branch.
class FlatpakAppsTest : public InstalledAppsTest {
 protected:
  // The literal is split because a hex escape takes in every hex digit that follows, and the E of
  // ELF is one. These few bytes are enough for the scan to tell a binary from a script.
  static constexpr char kElf[] = "\x7f" "ELF\x02\x01\x01";

  // `id` deployed in `installation` with `command` in its metadata and the
  // files given (name under files/, contents).
  std::filesystem::path Deploy(const std::filesystem::path& installation, const std::string& id,
                               const std::string& command,
                               const std::vector<std::pair<std::string, std::string>>& files) {
    const std::filesystem::path app = installation / "app" / id;
    const std::filesystem::path active = app / "x86_64/stable/active";
    // Made even when no files are given, so the returned folder exists for callers that add links
    // to it.
    std::filesystem::create_directories(active / "files");
    // The target is relative to the application's folder. The call throws when `current` is there
    // already, so an id can be deployed again in one installation only after the old tree is
    // removed.
    std::filesystem::create_directory_symlink("x86_64/stable", app / "current");
    std::ofstream(active / "metadata") << "[Application]\nname=" << id << "\nruntime=org.test.Platform/x86_64/1\n"
                                       << "command=" << command << "\n";
    for (const auto& [name, contents] : files) {
      const std::filesystem::path file = active / "files" / name;
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary) << contents;
      // A stream creates files without the execute bit, so it has to be set afterwards.
      chmod(file.c_str(), 0755);
    }
    // This folder is what the sandbox shows as /app: files/bin/paint here is listed as
    // /app/bin/paint.
    return active / "files";
  }

  // The entry flatpak exports for `id`, with `options` before the id; the
  // flatpak program it names is there, as where it is installed.
  void Export(const std::filesystem::path& folder, const std::string& id, const std::string& name,
              const std::string& options = "--branch=stable --arch=x86_64") {
    // The id serves as file name, icon name and argument of run. With the default options the
    // command ends in "run --branch=stable --arch=x86_64 --file-forwarding org.test.Paint @@u %U
    // @@"; empty options leave two spaces in a row, which the scan must accept.
    MenuFolders::Entry(folder, id + ".desktop",
                       "Type=Application\nName=" + name + "\nIcon=" + id + "\nExec=" +
                           folders_.Program("bin/flatpak").string() + " run " + options + " --file-forwarding " + id +
                           " @@u %U @@\n");
  }
};

// The three applications get their program in different ways: Paint from the command in its
// metadata, Draw from --command in its entry, and Editor through a link. The link is resolved, so
// Editor is listed as /app/lib/editor/editor and not as /app/bin/editor.
TEST_F(FlatpakAppsTest, ASandboxedApplicationIsListedByItsNameAndThePathItsProcessRuns) {
  Deploy(folders_.SystemFlatpak(), "org.test.Paint", "paint", {{"bin/paint", kElf}});
  // Both binaries exist, so listing draw shows that --command goes before the metadata's
  // draw-wrapper and is not just a fallback.
  Deploy(folders_.SystemFlatpak(), "org.test.Draw", "draw-wrapper", {{"bin/draw-wrapper", kElf}, {"bin/draw", kElf}});
  const std::filesystem::path editor =
      Deploy(folders_.UserFlatpak(), "org.test.Editor", "editor", {{"lib/editor/editor", kElf}});
  std::filesystem::create_directories(editor / "bin");
  std::filesystem::create_symlink("../lib/editor/editor", editor / "bin/editor");
  Export(folders_.System(), "org.test.Paint", "Paint");
  Export(folders_.System(), "org.test.Draw", "Draw", "--branch=stable --arch=x86_64 --command=draw");
  // Without options the deployment has to be found with no branch or architecture from the entry.
  Export(folders_.User(), "org.test.Editor", "Editor", "");

  const std::vector<InstalledApp> apps = Scan();
  std::vector<std::pair<std::string, std::string>> listed;
  for (const InstalledApp& app : apps) listed.emplace_back(app.label, app.packageName);
  // Paint and Draw lie in the same folder, whose order is the file system's, so the list is sorted
  // before it is compared.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::string>>{
                        {"Draw", "/app/bin/draw"}, {"Editor", "/app/lib/editor/editor"}, {"Paint", "/app/bin/paint"}}));
  std::sort(rendered_.begin(), rendered_.end());
  EXPECT_EQ(rendered_, (std::vector<std::string>{"org.test.Draw", "org.test.Editor", "org.test.Paint"}));
}

// A sandboxed program is listed only when its command leads to a binary within its own files. A
// script, for one, runs as its interpreter's process, so its own path would not identify it.
TEST_F(FlatpakAppsTest, ASandboxedApplicationTheCoreCouldNotTellApartIsLeftOut) {
  // Gives the link in the third row an existing target: the row is left out because the link
  // leaves files/, not because it dangles.
  folders_.Program("bin/sh");
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"its command is a script",
       [&] { Deploy(folders_.SystemFlatpak(), "org.test.App", "app", {{"bin/app", "#!/bin/sh\nexec app.real\n"}}); }},
      {"its command is the runtime's",
       [&] { Deploy(folders_.SystemFlatpak(), "org.test.App", "python3", {{"bin/other", kElf}}); }},
      {"its command leads out of its files",
       [&] {
         const auto files = Deploy(folders_.SystemFlatpak(), "org.test.App", "app", {{"lib/x", kElf}});
         std::filesystem::create_directories(files / "bin");
         std::filesystem::create_symlink(folders_.Path("bin/sh"), files / "bin/app");
       }},
      {"its command is not in /app", [&] { Deploy(folders_.SystemFlatpak(), "org.test.App", "/usr/bin/app", {}); }},
      {"it is not installed", [] {}},
      {"it is installed for the user only, and the entry asks for the system's",
       [&] { Deploy(folders_.UserFlatpak(), "org.test.App", "app", {{"bin/app", kElf}}); }},
  };
  for (const auto& [name, deploy] : cases) {
    // Each row starts from empty installations; otherwise a deployment of an earlier row could be
    // found, and Deploy would throw on the `current` link left there.
    std::filesystem::remove_all(folders_.SystemFlatpak());
    std::filesystem::remove_all(folders_.UserFlatpak());
    deploy();
    // --system matters for the last row: the application is there in the user's installation and
    // must still not be taken from it.
    Export(folders_.System(), "org.test.App", "App", "--system --branch=stable --arch=x86_64");
    EXPECT_EQ(Names(Scan()), std::vector<std::string>{}) << name;
  }
  // A deployment that would be listed, so each entry below is left out for its own wording. The
  // org.test.App entry still lies in the folder but adds nothing, as the last row deployed it for
  // the user only.
  Deploy(folders_.SystemFlatpak(), "org.test.Other", "other", {{"bin/other", kElf}});
  for (const char* options : {"--installation=extra", "--branch=../.. --arch=x86_64", "--command other"}) {
    Export(folders_.System(), "org.test.Other", "Other", options);
    EXPECT_EQ(Names(Scan()), std::vector<std::string>{}) << options;
  }
  // Here the id itself holds folders. It must not be joined into a path, though the flatpak
  // program is present from the exports above.
  MenuFolders::Entry(folders_.System(), "org.test.Other.desktop",
                     "Type=Application\nExec=flatpak run ../../org.test.Other\n");
  EXPECT_EQ(Names(Scan()), std::vector<std::string>{});
}

// Both installations hold the id and the entry asks for neither, so precedence decides. The user's
// wins even though the entry lies in the system's folder; the two commands differ only to show
// which was taken.
TEST_F(FlatpakAppsTest, TheUsersInstallationComesBeforeTheSystems) {
  Deploy(folders_.UserFlatpak(), "org.test.App", "mine", {{"bin/mine", kElf}});
  Deploy(folders_.SystemFlatpak(), "org.test.App", "theirs", {{"bin/theirs", kElf}});
  Export(folders_.System(), "org.test.App", "App");
  EXPECT_EQ(Names(Scan()), std::vector<std::string>{"/app/bin/mine"});
}

// Case does not matter and the name may hold the word anywhere: tool-UNINSTALLER is dropped, while
// Uninstall/tool stays because only its folder is called so.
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
    // Quoted for the space in "Uninstall Tool": without quotes the program read would be
    // bin/Uninstall, and the row would pass only because no such file exists.
    const auto entry =
        MenuFolders::Entry(folders_.User(), "entry.desktop", "Type=Application\nExec=\"" + path.string() + "\"\n");
    EXPECT_EQ(Scan().size(), listed ? 1u : 0u) << program;
    std::filesystem::remove(entry);
  }
}

// The entry for c can be reached only through the link, so three programs out of four are
// expected. Following links could lead the walk out of the menu or round in a circle.
TEST_F(InstalledAppsTest, FoldersAreWalkedDepthFirstWithoutFollowingLinks) {
  for (const char* name : {"a", "b", "c", "d"}) folders_.Program(std::string("bin/") + name);
  MenuFolders::Entry(folders_.User(), "x/y/a.desktop", "Type=Application\nName=A\nExec=a\n");
  MenuFolders::Entry(folders_.User(), "x/b.desktop", "Type=Application\nExec=b\n");
  MenuFolders::Entry(folders_.Path("elsewhere"), "c.desktop", "Type=Application\nExec=c\n");
  std::filesystem::create_directory_symlink(folders_.Path("elsewhere"), folders_.User() / "linked");
  MenuFolders::Entry(folders_.System(), "d.desktop", "Type=Application\nExec=d\n");

  const std::vector<InstalledApp> apps = Scan();
  const std::vector<std::string> names = Names(apps);
  // Has to end the test on failure, since back() on an empty list is undefined.
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names.back(), folders_.Path("bin/d"));
  // Within the user's folder the file system's order; a folder's entries
  // follow it.
  EXPECT_NE(std::find(names.begin(), names.end(), folders_.Path("bin/a")), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), folders_.Path("bin/b")), names.end());
  // The entry has no Name line; the label still comes out as d, the name of the entry and of its
  // program.
  EXPECT_EQ(apps.back().label, "d");
}

// Program a gets the drawn bytes, b has an icon that cannot be drawn and so an empty iconPng, and
// c names no icon. The renderer is not asked for c, hence two names for three entries.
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

// The stop is requested while the first entry's icon is being drawn. That entry is still returned,
// and the other two are not read, whichever of the three came first.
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
        // The token handed to the renderer must follow the source given to the scan, so that a
        // long rendering can notice the request.
        EXPECT_TRUE(stop.stop_requested());
        return std::vector<std::uint8_t>{};
      },
      quit.get_token());
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(apps.size(), 1u);
}

TEST_F(InstalledAppsTest, NoMenuFoldersGiveNoApplications) { EXPECT_EQ(Scan().size(), 0u); }

// "f" is 01100110: the first six bits are 25, Z, and the last two with four zero bits are 32, g;
// two = fill up the four characters. The bytes fb ff give 62, 63 and 60, which covers + and / as
// well.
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
  // The byte ff cannot occur in UTF-8; it stays, and lower-casing goes on with the B after it. In
  // the next line c3 ab is one letter that is lower case already.
  EXPECT_EQ(ToLowerWide("a\xff" "B"), "a\xff" "b");
  EXPECT_EQ(ToLowerWide("Zo\xc3\xab"), "zo\xc3\xab");
}

}  // namespace
}  // namespace morvane::host
