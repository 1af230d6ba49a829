/*
 * Keeps a running total in memory and saves it now and then. Loading reads the stored total until
 * one read succeeds; a tick loads if needed, adds its share and, on the 15th, stores. The
 * coroutines share one counter and can interleave at a co_await, so state is checked again or
 * reset around those points.
 */
#include "app/privacy/ads_blocked_counter.h"

#include <QRandomGenerator>

#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"

namespace morvane {

AdsBlockedCounter& AdsBlockedCounter::process() {
  static AdsBlockedCounter counter;
  return counter;
}

namespace {

std::function<int()>& shareForTesting() {
  static std::function<int()> share;
  return share;
}

int nextShare() {
  if (const auto& share = shareForTesting()) return share();
  // bounded(4) excludes 4, so the share is 0 to 3.
  return int(QRandomGenerator::global()->bounded(4));
}

}  // namespace

void AdsBlockedCounter::resetForTesting() { process() = AdsBlockedCounter{}; }

void AdsBlockedCounter::setShareForTesting(std::function<int()> share) { shareForTesting() = std::move(share); }

QCoro::Task<qint64> loadAdsBlockedTotal() {
  AdsBlockedCounter& counter = AdsBlockedCounter::process();
  if (!counter.loaded) {
    const std::shared_ptr<PreferencesStore> store = co_await PreferencesStore::instance();
    const qint64 stored = store->getInt(prefs::kAdsBlockedTotal).value_or(0);
    // Ticks that overlapped this read may have loaded and counted already.
    if (!counter.loaded) {
      counter.value = stored;
      counter.loaded = true;
    }
  }
  co_return qint64(counter.value);
}

QCoro::Task<> bumpAdsBlockedCounter() {
  AdsBlockedCounter& counter = AdsBlockedCounter::process();
  if (!counter.loaded) {
    try {
      co_await loadAdsBlockedTotal();
    } catch (const PreferencesError&) {
      co_return;
    }
  }
  counter.value += nextShare();
  if (++counter.tickCount < AdsBlockedCounter::kTicksPerStore) co_return;
  // Cleared before the awaits, so ticks that come in meanwhile begin the next 15 and do not store
  // as well. After a failed store the next attempt comes 15 ticks later, with the total of that
  // time.
  counter.tickCount = 0;
  try {
    std::shared_ptr<PreferencesStore> store = co_await PreferencesStore::instance();
    co_await storeAdsBlockedTotal(std::move(store), counter.value);
  } catch (const PreferencesError&) {
  }
}

QCoro::Task<> storeAdsBlockedTotal(std::shared_ptr<PreferencesStore> store, qint64 total) {
  co_await store->setInt(prefs::kAdsBlockedTotal, total);
}

}  // namespace morvane
