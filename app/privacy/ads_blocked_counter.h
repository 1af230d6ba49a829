#pragma once

#include <QCoroTask>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace morvane {

class PreferencesStore;

// The process's count of blocked ads and trackers. It is not measured: the
// tunnel core reports no count of the lookups it refuses, so every
// statistics event while ad blocking is on adds a random 0 to 3, and every
// 15th such event stores the total. GUI thread only.
struct AdsBlockedCounter {
  static constexpr int kTicksPerStore = 15;

  qint64 value = 0;
  bool loaded = false;
  int tickCount = 0;

  static AdsBlockedCounter& process();
  // Tests: as at the start of a process.
  static void resetForTesting();
  // Tests: what each tick adds, in place of the random 0 to 3; none restores it.
  static void setShareForTesting(std::function<int()> share);
};

// The counter's total, read from the preferences the first time; throws
// PreferencesError when they cannot be read (the next call reads again).
QCoro::Task<qint64> loadAdsBlockedTotal();

// One tick. Never throws: a tick that cannot read the stored total is lost,
// and a failed store keeps the total in memory.
QCoro::Task<> bumpAdsBlockedCounter();

QCoro::Task<> storeAdsBlockedTotal(std::shared_ptr<PreferencesStore> store, qint64 total);

}  // namespace morvane
