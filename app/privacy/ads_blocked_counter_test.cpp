/*
 * Tests the counter against preferences in a sandbox, along with the grouping of digits. The
 * fixture clears the process-wide counter around each of its tests, and restart() imitates a new
 * process by dropping both the counter and the cached store. Where exact sums matter, a fixed
 * share replaces the random one.
 */
#include "app/privacy/ads_blocked_counter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <set>
#include <vector>

#include "app/privacy/grouped_count.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_store.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {
namespace {

class AdsBlockedCounterTest : public testing::Test {
 protected:
  AdsBlockedCounterTest() { AdsBlockedCounter::resetForTesting(); }
  ~AdsBlockedCounterTest() override {
    // Put back to random here, since resetForTesting() leaves the share as it is.
    AdsBlockedCounter::setShareForTesting({});
    AdsBlockedCounter::resetForTesting();
  }

  static std::shared_ptr<PreferencesStore> store() { return toolkit::waitFor(PreferencesStore::instance()); }
  static void storeTotal(qint64 total) { toolkit::waitFor(store()->setInt(prefs::kAdsBlockedTotal, total)); }
  static std::optional<qint64> storedTotal() { return store()->getInt(prefs::kAdsBlockedTotal); }
  // A new process: nothing in memory, the store read again from its file.
  static void restart() {
    AdsBlockedCounter::resetForTesting();
    PreferencesStore::resetInstanceForTesting();
  }
  static void bump(int times) {
    for (int i = 0; i < times; ++i) toolkit::waitFor(bumpAdsBlockedCounter());
  }

  PreferencesSandbox sandbox_;
};

TEST(FormatGroupedCountTest, PutsACommaBetweenGroupsOfThreeFromTheRight) {
  const std::vector<std::pair<qint64, QString>> cases = {
      {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {12345, "12,345"}, {999999, "999,999"},
      {1234567, "1,234,567"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(formatGroupedCount(n), text) << n;
}

TEST_F(AdsBlockedCounterTest, LoadsTheStoredTotalOnceAndThenAnswersFromMemory) {
  EXPECT_EQ(toolkit::waitFor(loadAdsBlockedTotal()), 0);  // absent
  restart();
  storeTotal(41);
  EXPECT_EQ(toolkit::waitFor(loadAdsBlockedTotal()), 41);
  storeTotal(500);
  // The store now holds 500, but the counter is loaded and does not read again.
  EXPECT_EQ(toolkit::waitFor(loadAdsBlockedTotal()), 41);
}

TEST_F(AdsBlockedCounterTest, EachTickAddsZeroToThreeAndAllFourOccur) {
  std::set<qint64> shares;
  qint64 before = toolkit::waitFor(loadAdsBlockedTotal());
  // With 200 ticks the chance that a given share never comes up is 0.75 to the power of 200, about
  // 1 in 10^25.
  for (int i = 0; i < 200; ++i) {
    bump(1);
    const qint64 after = AdsBlockedCounter::process().value;
    shares.insert(after - before);
    before = after;
  }
  EXPECT_EQ(shares, (std::set<qint64>{0, 1, 2, 3}));
}

TEST_F(AdsBlockedCounterTest, EveryFifteenthTickStoresAndARestartResumesFromThere) {
  storeTotal(100);
  restart();
  // The first of these ticks loads the 100; 14 stay below kTicksPerStore, so the store still holds
  // it.
  bump(14);
  EXPECT_EQ(storedTotal(), 100);
  EXPECT_EQ(AdsBlockedCounter::process().tickCount, 14);
  bump(1);
  const qint64 atFifteen = AdsBlockedCounter::process().value;
  EXPECT_EQ(storedTotal(), atFifteen);
  EXPECT_EQ(AdsBlockedCounter::process().tickCount, 0);

  AdsBlockedCounter::setShareForTesting([] { return 3; });
  bump(14);
  // 14 ticks of 3 add 42 in memory only; the restart below loses them.
  EXPECT_EQ(AdsBlockedCounter::process().value, atFifteen + 42);
  restart();
  EXPECT_EQ(toolkit::waitFor(loadAdsBlockedTotal()), atFifteen);
  bump(15);
  // 15 ticks of 3 add 45 and the last one stores; the tick count began at 0 again after the
  // restart.
  EXPECT_EQ(storedTotal(), atFifteen + 45);
}

TEST_F(AdsBlockedCounterTest, OverlappingTicksBeforeTheFirstReadEachAddTheirShare) {
  storeTotal(10);
  restart();
  AdsBlockedCounter::setShareForTesting([] { return 2; });
  std::vector<QCoro::Task<>> ticks;
  // QCoro tasks start when called, so all five are under way before the first is waited for.
  for (int i = 0; i < 5; ++i) ticks.push_back(bumpAdsBlockedCounter());
  for (auto& tick : ticks) toolkit::waitFor(std::move(tick));
  // 10 + 5 * 2 = 20. If a later read put the stored 10 back, shares already added would be lost.
  EXPECT_EQ(AdsBlockedCounter::process().value, 20);
  EXPECT_EQ(AdsBlockedCounter::process().tickCount, 5);
}

TEST_F(AdsBlockedCounterTest, AnUnreadableStoreLosesTheTickAndIsReadAgainLater) {
  restart();
  // A folder where the file should be: the store cannot be read.
  ASSERT_TRUE(QDir().mkpath(preferencesFilePath()));
  EXPECT_THROW(toolkit::waitFor(loadAdsBlockedTotal()), PreferencesError);
  // The tick swallows the error and returns before it adds or counts anything.
  toolkit::waitFor(bumpAdsBlockedCounter());
  EXPECT_FALSE(AdsBlockedCounter::process().loaded);
  EXPECT_EQ(AdsBlockedCounter::process().tickCount, 0);

  ASSERT_TRUE(QDir(preferencesFilePath()).removeRecursively());
  PreferencesStore::resetInstanceForTesting();
  storeTotal(7);
  EXPECT_EQ(toolkit::waitFor(loadAdsBlockedTotal()), 7);
}

TEST_F(AdsBlockedCounterTest, ATotalOfAnotherTypeFailsTheRead) {
  toolkit::waitFor(store()->setString(prefs::kAdsBlockedTotal, QStringLiteral("12")));
  EXPECT_THROW(toolkit::waitFor(loadAdsBlockedTotal()), PreferenceTypeError);
  // loaded is set after the read has succeeded, so a failed one leaves the next call to try again.
  EXPECT_FALSE(AdsBlockedCounter::process().loaded);
}

}  // namespace
}  // namespace morvane
