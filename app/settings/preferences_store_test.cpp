/*
 * Tests a store opened directly on a file in a temporary folder, without the process-wide
 * instance. The usual pattern is to change one store, wait for its save, then open a second store
 * on the same path to stand for a restart. What the second store returns can only have come from
 * the file, while reads on the first show what memory holds.
 */
#include "app/settings/preferences_store.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QCoroTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <limits>

#include "app/settings/preferences_test_support.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {
namespace {

class PreferencesStoreTest : public testing::Test {
 protected:
  // The prefs subfolder does not exist at first, so the first save also has to create it.
  QString path() const { return folder_.filePath(QStringLiteral("prefs/preferences.json")); }
  std::shared_ptr<PreferencesStore> openStore() { return toolkit::waitFor(PreferencesStore::open(path())); }

  QTemporaryDir folder_;
};

// The typed read that matches the held type gives it back; the other three fail.
void expectHeldAs(const PreferencesStore& store, const std::string& key, const PreferenceValue& expected) {
  SCOPED_TRACE(key);
  const auto check = [&](auto read, std::size_t typeIndex) {
    // The numbers passed below are positions in the PreferenceValue variant, bool 0 to string list
    // 3. Reordering its alternatives means changing them too.
    if (expected.index() == typeIndex) {
      const auto value = read();
      ASSERT_TRUE(value.has_value());
      EXPECT_EQ(PreferenceValue(*value), expected);
    } else {
      EXPECT_THROW(read(), PreferenceTypeError);
    }
  };
  check([&] { return store.getBool(key); }, 0);
  check([&] { return store.getInt(key); }, 1);
  check([&] { return store.getString(key); }, 2);
  check([&] { return store.getStringList(key); }, 3);
}

// Values that a careless encoding would alter. 9007199254740993 is 2^53 + 1, which a double rounds
// to 9007199254740992, so it survives only if integers stay integers. The texts "true" and "42"
// must come back as text, and the empty text and list must not turn into missing keys.
const std::pair<std::string, PreferenceValue> kTypedValues[] = {
    {"bool_true", true},
    {"bool_false", false},
    {"int_zero", qint64{0}},
    {"int_negative", qint64{-7}},
    {"int_beyond_double", qint64{9007199254740993}},
    {"int_max", std::numeric_limits<qint64>::max()},
    {"int_min", std::numeric_limits<qint64>::min()},
    {"text_empty", QString()},
    {"text_true", QStringLiteral("true")},
    {"text_number", QStringLiteral("42")},
    {"text_unicode", QStringLiteral("Grüße 中文 \"quoted\"\n\\ 🎉")},
    {"list_empty", QStringList()},
    {"list_items", QStringList{QStringLiteral("a"), QString(), QStringLiteral("{\"id\":\"de-1\"}"), QStringLiteral("ü")}},
};

TEST_F(PreferencesStoreTest, EveryTypeSurvivesARestart) {
  {
    const auto store = openStore();
    std::vector<QCoro::Task<bool>> writes;
    // No event loop turn passes between these calls, so all the writes join one pending save.
    for (const auto& [key, value] : kTypedValues) writes.push_back(writeValue(*store, key, value));
    for (auto& write : writes) EXPECT_TRUE(toolkit::waitFor(std::move(write)));
  }
  const auto restarted = openStore();
  for (const auto& [key, value] : kTypedValues) expectHeldAs(*restarted, key, value);
}

TEST_F(PreferencesStoreTest, MissingKeyReadsAsNoneForEveryType) {
  const auto store = openStore();
  EXPECT_EQ(store->getBool("missing"), std::nullopt);
  EXPECT_EQ(store->getInt("missing"), std::nullopt);
  EXPECT_EQ(store->getString("missing"), std::nullopt);
  EXPECT_EQ(store->getStringList("missing"), std::nullopt);
}

TEST_F(PreferencesStoreTest, AWriteIsReadableBeforeItsCompletion) {
  const auto store = openStore();
  auto written = store->setBool("kill_switch", true);
  EXPECT_EQ(store->getBool("kill_switch"), true);
  // The save starts only after a turn of the event loop, and none has run since the write.
  EXPECT_FALSE(QFileInfo::exists(path()));  // nothing has been saved yet
  EXPECT_TRUE(toolkit::waitFor(std::move(written)));
  EXPECT_EQ(openStore()->getBool("kill_switch"), true);
}

TEST_F(PreferencesStoreTest, AWriteReplacesTheValueAndItsType) {
  const auto store = openStore();
  EXPECT_TRUE(toolkit::waitFor(store->setBool("key", true)));
  EXPECT_TRUE(toolkit::waitFor(store->setString("key", QStringLiteral("now text"))));
  // Checks the new type and also that a read as bool, the former type, now throws.
  expectHeldAs(*openStore(), "key", QStringLiteral("now text"));
}

TEST_F(PreferencesStoreTest, RemovalIsVisibleAtOnceAndSurvivesARestart) {
  const auto store = openStore();
  EXPECT_TRUE(toolkit::waitFor(store->setInt("ads_blocked_total", 12)));
  EXPECT_TRUE(toolkit::waitFor(store->setString("cached_user", QStringLiteral("{}"))));
  auto removed = store->remove("cached_user");
  EXPECT_EQ(store->getString("cached_user"), std::nullopt);
  EXPECT_TRUE(toolkit::waitFor(std::move(removed)));
  // A key that was never there can be removed too; the save still runs and reports true.
  EXPECT_TRUE(toolkit::waitFor(store->remove("never_written")));

  const auto restarted = openStore();
  EXPECT_EQ(restarted->getString("cached_user"), std::nullopt);
  EXPECT_EQ(restarted->getInt("ads_blocked_total"), 12);
}

TEST_F(PreferencesStoreTest, WritesIssuedOneAfterAnotherEndInTheFileInOrder) {
  const auto store = openStore();
  std::vector<QCoro::Task<bool>> writes;
  // Each batch of five is issued without a pause, then the loop gets a turn. Writes 6 to 10 can
  // therefore arrive while the save holding 5 is running and must land in a later one. If saves
  // overlapped or finished out of order, the file could end with a value below 20.
  for (qint64 value = 1; value <= 20; ++value) {
    writes.push_back(store->setInt("counter", value));
    // Lets some saves start while later writes are still to come.
    if (value % 5 == 0) toolkit::waitFor(QCoro::sleepFor(std::chrono::milliseconds(0)));
  }
  for (auto& write : writes) EXPECT_TRUE(toolkit::waitFor(std::move(write)));
  EXPECT_EQ(openStore()->getInt("counter"), 20);
}

TEST_F(PreferencesStoreTest, AWriteIsSavedAfterTheCallerLetsGoOfTheStore) {
  auto store = openStore();
  auto written = store->setStringList("vpn_favorites", {QStringLiteral("de-1")});
  // Drops the test's only reference. The unfinished save coroutines hold their own, so the store
  // lives until the write is done.
  store.reset();
  EXPECT_TRUE(toolkit::waitFor(std::move(written)));
  EXPECT_EQ(openStore()->getStringList("vpn_favorites"), QStringList{QStringLiteral("de-1")});
}

TEST_F(PreferencesStoreTest, AFailedSaveKeepsTheValueInMemoryAndALaterSaveWritesIt) {
  const auto store = openStore();
  const QString prefsFolder = QFileInfo(path()).absolutePath();
  // A plain file now has the folder's name, so the folder cannot be created and the save fails.
  // The store was opened beforehand, so its load is not affected.
  ASSERT_TRUE(writeFileBytes(prefsFolder, "a file where the folder belongs"));

  EXPECT_FALSE(toolkit::waitFor(store->setBool("kill_switch", true)));
  EXPECT_EQ(store->getBool("kill_switch"), true);

  ASSERT_TRUE(QFile::remove(prefsFolder));
  // Only auto_connect is set here, yet kill_switch must reach the file as well, because a save
  // writes the whole map and not just the latest change.
  EXPECT_TRUE(toolkit::waitFor(store->setBool("auto_connect", true)));
  const auto restarted = openStore();
  EXPECT_EQ(restarted->getBool("kill_switch"), true);
  EXPECT_EQ(restarted->getBool("auto_connect"), true);
}

}  // namespace
}  // namespace morvane
