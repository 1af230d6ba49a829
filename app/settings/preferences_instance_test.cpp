/*
 * Exercises the process-wide store through its first load, sharing, failure and reset, and then
 * the sandbox that isolates these tests. The fixture enters a sandbox before each test body and
 * leaves it afterwards, so a store or file from one test does not reach the next. Requests start
 * running as soon as they are called, which lets a test hold several in flight and pick the moment
 * each one is waited for.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <string>

#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_store.h"
#include "app/settings/preferences_test_support.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {
namespace {

class PreferencesInstanceTest : public testing::Test {
 protected:
  PreferencesSandbox sandbox_;
};

TEST_F(PreferencesInstanceTest, LivesInTheUsersConfigurationFolder) {
  EXPECT_EQ(preferencesFilePath(), sandbox_.folder() + QStringLiteral("/config/MorvaneVPN/preferences.json"));
  const auto store = toolkit::waitFor(PreferencesStore::instance());
  EXPECT_EQ(store->filePath(), preferencesFilePath());
  ASSERT_TRUE(toolkit::waitFor(store->setBool("kill_switch", true)));
  EXPECT_TRUE(QFileInfo(preferencesFilePath()).isFile());
}

TEST_F(PreferencesInstanceTest, ConcurrentFirstRequestsShareOneLoad) {
  // A pipe in the file's place holds the load until the test writes into it,
  // and it can be read only once: a second load would find it empty.
  const QByteArray fifo = QFile::encodeName(preferencesFilePath());
  // mkfifo creates no parent folders, and nothing has been saved yet in the fresh sandbox.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(preferencesFilePath()).absolutePath()));
  ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);

  // Each call runs up to its wait before returning, so the second finds the load that the first
  // has started.
  auto first = PreferencesStore::instance();
  auto second = PreferencesStore::instance();
  ASSERT_FALSE(first.isReady());
  ASSERT_FALSE(second.isReady());

  // Opening a pipe for writing blocks until someone has it open for reading, so this line also
  // waits for the background read to begin.
  const int writer = ::open(fifo.constData(), O_WRONLY);
  ASSERT_GE(writer, 0);
  const std::string contents = R"({"theme_mode": {"type": "text", "value": "dark"}})";
  ASSERT_EQ(::write(writer, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
  ::close(writer);

  const auto firstStore = toolkit::waitFor(std::move(first));
  const auto secondStore = toolkit::waitFor(std::move(second));
  EXPECT_EQ(firstStore, secondStore);
  EXPECT_EQ(firstStore->getString("theme_mode"), QStringLiteral("dark"));
  // Both waiters are done, so this request is answered from the kept store and does not open the
  // pipe again.
  EXPECT_EQ(toolkit::waitFor(PreferencesStore::instance()), firstStore);
}

TEST_F(PreferencesInstanceTest, AFailedLoadFailsEveryWaiterAndTheNextRequestLoadsAgain) {
  ASSERT_TRUE(QDir().mkpath(preferencesFilePath()));  // a folder where the file belongs: unreadable
  // Both requests must be under way before either is waited for, or the second would start a load
  // of its own.
  auto first = PreferencesStore::instance();
  auto second = PreferencesStore::instance();
  EXPECT_THROW(toolkit::waitFor(std::move(first)), PreferencesError);
  EXPECT_THROW(toolkit::waitFor(std::move(second)), PreferencesError);

  // The failed load left neither a store nor a load behind, so once a readable file takes the
  // folder's place, the next request reads it.
  ASSERT_TRUE(QDir(preferencesFilePath()).removeRecursively());
  ASSERT_TRUE(writeFileBytes(preferencesFilePath(), R"({"crash_consent": {"type": "bool", "value": true}})"));
  const auto store = toolkit::waitFor(PreferencesStore::instance());
  EXPECT_EQ(store->getBool("crash_consent"), true);
}

TEST_F(PreferencesInstanceTest, AResetStoreIsLoadedAgainFromItsFile) {
  const auto before = toolkit::waitFor(PreferencesStore::instance());
  ASSERT_TRUE(toolkit::waitFor(before->setInt("ads_blocked_total", 41)));

  PreferencesStore::resetInstanceForTesting();
  const auto after = toolkit::waitFor(PreferencesStore::instance());
  // The old store is still held by `before`, so the new one cannot reuse its address and the
  // comparison is reliable.
  EXPECT_NE(after, before);
  EXPECT_EQ(after->getInt("ads_blocked_total"), 41);
}

TEST_F(PreferencesInstanceTest, AResetDuringALoadLeavesTheNextRequestToANewLoad) {
  auto pending = PreferencesStore::instance();
  PreferencesStore::resetInstanceForTesting();
  const auto next = toolkit::waitFor(PreferencesStore::instance());
  // The request made before the reset still gets a store from its own load, but that load is no
  // longer the current one, so its store is not kept for later requests.
  const auto stale = toolkit::waitFor(std::move(pending));
  EXPECT_NE(next, stale);
  EXPECT_EQ(toolkit::waitFor(PreferencesStore::instance()), next);
}

TEST(PreferencesSandboxTest, PointsTheStoreAwayFromTheUsersFolderAndBack) {
  const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
  // qgetenv gives an empty array both for an unset variable and for an empty one, so whether it
  // was set is recorded separately.
  const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
  QString sandboxed;
  {
    PreferencesSandbox sandbox;
    sandboxed = preferencesFilePath();
    EXPECT_TRUE(sandboxed.startsWith(sandbox.folder() + QLatin1Char('/')));
  }
  EXPECT_EQ(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"), wasSet);
  EXPECT_EQ(qgetenv("XDG_CONFIG_HOME"), configHome);
  EXPECT_NE(preferencesFilePath(), sandboxed);
}

}  // namespace
}  // namespace morvane
