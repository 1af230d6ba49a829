/*
 * Checks the preferences file through a real store in a temporary folder: its format, its
 * permissions, and what is left after failed saves and damaged contents. The fixture opens stores
 * on one path, so opening another stands for a restart and shows what reached the disk. It also
 * collects debug prints, which lets tests count the reports of damage. FileSizeLimit supplies the
 * write failures.
 */
#include "app/settings/preferences_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/settings/preferences_store.h"
#include "app/settings/preferences_test_support.h"
#include "toolkit/foundation/debug_print.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {
namespace {

// While it lives, every file write beyond `bytes` fails, as on a full disk:
// a save then breaks off halfway through writing its new file.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    // Exceeding the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error instead, which is what the test needs.
    sigaction(SIGXFSZ, &ignore, &previousAction_);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit is lowered; the hard limit stays, so the destructor can raise the soft
    // one again without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the signal action returns, so no write in between can hit the
    // limit and end the process.
    setrlimit(RLIMIT_FSIZE, &previous_);
    sigaction(SIGXFSZ, &previousAction_, nullptr);
  }
  // A copy would restore the process-wide settings a second time, at the wrong moment.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  struct sigaction previousAction_ {};
};

mode_t modeOf(const QString& path) {
  struct stat status {};
  EXPECT_EQ(stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
  // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
  // If stat fails, the zeroed struct gives 0.
  return status.st_mode & 07777;
}

class PreferencesFileTest : public testing::Test {
 protected:
  QString folder() const { return folder_.filePath(QStringLiteral("prefs")); }
  QString path() const { return folder() + QStringLiteral("/preferences.json"); }
  std::shared_ptr<PreferencesStore> openStore() { return toolkit::waitFor(PreferencesStore::open(path())); }
  // Hidden and system entries are listed too, so a leftover temporary file cannot go unnoticed.
  QStringList filesInFolder() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

  QTemporaryDir folder_;
  // Must be declared before capture_, whose callback appends to it: members are destroyed in
  // reverse order, so the capture goes first.
  std::vector<std::string> printed_;
  toolkit::DebugPrintCapture capture_{[this](std::string_view line) { printed_.emplace_back(line); }};
};

TEST_F(PreferencesFileTest, ReadsTheTypeTaggedForm) {
  // The integer is 2^53 + 1, which a double cannot hold; a detour through one would give
  // 9007199254740992 and fail the test.
  ASSERT_TRUE(writeFileBytes(path(), R"({
    "kill_switch": {"type": "bool", "value": true},
    "ads_blocked_total": {"type": "int", "value": 9007199254740993},
    "theme_mode": {"type": "text", "value": "dark"},
    "vpn_favorites": {"type": "textList", "value": ["de-1", "us-2"]}
  })"));
  const auto store = openStore();
  EXPECT_EQ(store->getBool("kill_switch"), true);
  EXPECT_EQ(store->getInt("ads_blocked_total"), 9007199254740993);
  EXPECT_EQ(store->getString("theme_mode"), QStringLiteral("dark"));
  EXPECT_EQ(store->getStringList("vpn_favorites"), (QStringList{QStringLiteral("de-1"), QStringLiteral("us-2")}));
}

TEST_F(PreferencesFileTest, AWriteInterruptedBeforeTheReplaceLeavesThePreviousFileIntact) {
  {
    const auto store = openStore();
    ASSERT_TRUE(toolkit::waitFor(store->setString("theme_mode", QStringLiteral("dark"))));
  }
  const QByteArray before = readFileBytes(path());
  ASSERT_FALSE(before.isEmpty());

  const auto store = openStore();
  // Starts as true so that the later check passes only if the save really reported a failure.
  bool saved = true;
  {
    // Sixteen bytes are far fewer than the 4096 character value needs. The inner block ends the
    // limit before the checks below.
    const FileSizeLimit limit(16);
    saved = toolkit::waitFor(store->setString("cached_user", QString(4096, QLatin1Char('x'))));
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(readFileBytes(path()), before);
  EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("preferences.json")});  // no half-written file left
  // A fresh store reads the file, so these checks do not depend on what the first one holds in
  // memory.
  const auto restarted = openStore();
  EXPECT_EQ(restarted->getString("theme_mode"), QStringLiteral("dark"));
  EXPECT_EQ(restarted->getString("cached_user"), std::nullopt);
}

TEST_F(PreferencesFileTest, TheFileAndTheFoldersItNeedsAreTheUsersAlone) {
  // Neither "a" nor "b" exists yet, so the save has to create both levels, and each is checked for
  // its mode.
  const QString nested = folder_.filePath(QStringLiteral("a/b/preferences.json"));
  const auto store = toolkit::waitFor(PreferencesStore::open(nested));
  ASSERT_TRUE(toolkit::waitFor(store->setBool("crash_consent", true)));
  EXPECT_EQ(modeOf(nested), 0600u);
  EXPECT_EQ(modeOf(folder_.filePath(QStringLiteral("a"))), 0700u);
  EXPECT_EQ(modeOf(folder_.filePath(QStringLiteral("a/b"))), 0700u);
}

TEST_F(PreferencesFileTest, ASaveOverAWiderFileNarrowsItToTheUser) {
  // An empty object is a valid store, so this file is loaded normally and not moved aside.
  ASSERT_TRUE(writeFileBytes(path(), "{}"));
  // Adds read access for group and others, which the save must not carry over to the new file.
  ASSERT_EQ(chmod(QFile::encodeName(path()).constData(), 0644), 0);
  const auto store = openStore();
  ASSERT_TRUE(toolkit::waitFor(store->setBool("crash_consent", true)));
  EXPECT_EQ(modeOf(path()), 0600u);
}

class DamagedFileTest : public PreferencesFileTest, public testing::WithParamInterface<const char*> {};

TEST_P(DamagedFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
  // This constructor reads up to the terminating null, so a case cannot contain a null byte.
  const QByteArray damaged(GetParam());
  ASSERT_TRUE(writeFileBytes(path(), damaged));

  const auto store = openStore();
  EXPECT_EQ(store->getBool("kill_switch"), std::nullopt);
  EXPECT_FALSE(QFileInfo::exists(path()));
  const QStringList files = filesInFolder();
  ASSERT_EQ(files.size(), 1);
  EXPECT_TRUE(files[0].startsWith(QStringLiteral("preferences.json.damaged-"))) << files[0].toStdString();
  const QString aside = QDir(folder()).filePath(files[0]);
  EXPECT_EQ(readFileBytes(aside), damaged);
  ASSERT_EQ(printed_.size(), 1u);
  EXPECT_NE(printed_[0].find(aside.toStdString()), std::string::npos) << printed_[0];

  ASSERT_TRUE(toolkit::waitFor(store->setBool("kill_switch", true)));
  // The save has put a valid file in place, so this second opening finds no damage and prints
  // nothing more.
  EXPECT_EQ(openStore()->getBool("kill_switch"), true);
  EXPECT_EQ(printed_.size(), 1u);  // reported once
}

// The cases run from an empty and a cut-off file, through a wrong root and malformed entries, to
// values that do not fit their tag. 9223372036854775808 is one more than a qint64 holds, and the
// last case is text that is not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedFileTest,
    testing::Values("", "{\"kill_switch\": {\"type\": \"bool\", \"value\": tr", "[]", "\"text\"",
                    "{\"kill_switch\": true}", "{\"kill_switch\": {\"type\": \"bool\", \"value\": 1}}",
                    "{\"kill_switch\": {\"type\": \"bool\"}}",
                    "{\"kill_switch\": {\"type\": \"bool\", \"value\": true, \"extra\": 1}}",
                    "{\"ads_blocked_total\": {\"type\": \"int\", \"value\": 1.5}}",
                    "{\"ads_blocked_total\": {\"type\": \"int\", \"value\": 9223372036854775808}}",
                    "{\"theme_mode\": {\"type\": \"colour\", \"value\": \"dark\"}}",
                    "{\"vpn_favorites\": {\"type\": \"textList\", \"value\": [\"de-1\", 2]}}",
                    "{\"theme_mode\": {\"type\": \"text\", \"value\": \"\xff\xfe\"}}"));

// Two openings within one second get the same time stamp in the aside name; the second copy then
// ends in "-2" instead of taking the first one's place.
TEST_F(PreferencesFileTest, ASecondDamagedFileDoesNotReplaceTheFirstOnesCopy) {
  ASSERT_TRUE(writeFileBytes(path(), "first damage"));
  openStore();
  ASSERT_TRUE(writeFileBytes(path(), "second damage"));
  openStore();

  QStringList contents;
  for (const QString& name : filesInFolder()) {
    contents.append(QString::fromUtf8(readFileBytes(QDir(folder()).filePath(name))));
  }
  // Sorted because the listing follows the file names, while the test only cares that both
  // contents survive.
  contents.sort();
  EXPECT_EQ(contents, (QStringList{QStringLiteral("first damage"), QStringLiteral("second damage")}));
  EXPECT_EQ(printed_.size(), 2u);
}

TEST_F(PreferencesFileTest, AFileThatCannotBeReadFailsTheLoadAndIsLeftAlone) {
  ASSERT_TRUE(QDir().mkpath(path()));  // exists, but cannot be read as a file
  EXPECT_THROW(openStore(), PreferencesError);
  // This check shows that the folder was not renamed; filesInFolder lists files only and would
  // miss it.
  EXPECT_TRUE(QFileInfo(path()).isDir());
  EXPECT_TRUE(filesInFolder().isEmpty());
  EXPECT_TRUE(printed_.empty());
}

}  // namespace
}  // namespace morvane
