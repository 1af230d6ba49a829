/*
 * Checks when AppCache answers from its stored list and when it scans again. The plain tests pass
 * in a scan that counts its calls, so the count shows whether a request reached it. The
 * HeldScanTest cases keep a scan open on a condition variable, so that a second request or a stop
 * can come while the first request is still scanning. They call WaitUntilScanning before starting
 * the second thread, and Release before joining a thread whose scan is still held.
 */
#include "host/vpn_plugin/app_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <thread>
#include <vector>

namespace morvane::host {
namespace {

const std::vector<InstalledApp> kApps = {{.packageName = "/usr/bin/b", .label = "B", .iconPng = {1}},
                                         {.packageName = "/usr/bin/a", .label = "A"}};

TEST(AppCacheTest, ScansOnceAndAnswersLaterRequestsWithTheSameList) {
  int scans = 0;
  AppCache cache([&](std::stop_token) {
    ++scans;
    return kApps;
  });
  EXPECT_EQ(cache.Apps(), kApps);
  EXPECT_EQ(cache.Apps(), kApps);
  EXPECT_EQ(scans, 1);
}

TEST(AppCacheTest, AScanThatFoundNothingIsRepeatedByTheNextRequest) {
  int scans = 0;
  // Scans 1 and 2 give an empty list and scan 3 gives kApps, so the fourth request is the first
  // one answered from the cache.
  AppCache cache([&](std::stop_token) { return ++scans < 3 ? std::vector<InstalledApp>{} : kApps; });
  EXPECT_TRUE(cache.Apps()->empty());
  EXPECT_TRUE(cache.Apps()->empty());
  EXPECT_EQ(cache.Apps(), kApps);
  EXPECT_EQ(cache.Apps(), kApps);
  EXPECT_EQ(scans, 3);
}

// The exception must reach the caller and also clear the cache's scanning flag: were it left set,
// the second request would wait for ever.
TEST(AppCacheTest, AFailedScanLeavesTheCacheEmptyForTheNextRequest) {
  int scans = 0;
  AppCache cache([&](std::stop_token) {
    if (++scans == 1) throw std::runtime_error("unreadable");
    return kApps;
  });
  EXPECT_THROW(cache.Apps(), std::runtime_error);
  EXPECT_EQ(cache.Apps(), kApps);
}

TEST(AppCacheTest, ConcurrentRequestsShareOneScanAndSeeTheWholeList) {
  std::atomic<int> scans = 0;
  AppCache cache([&](std::stop_token) {
    ++scans;
    std::vector<InstalledApp> apps;
    for (int i = 0; i < 200; ++i) apps.push_back({.packageName = "/opt/app" + std::to_string(i), .label = "App"});
    return apps;
  });
  std::vector<std::vector<InstalledApp>> answers(8);
  std::vector<std::thread> requests;
  for (auto& answer : answers) requests.emplace_back([&cache, &answer] { answer = *cache.Apps(); });
  for (std::thread& request : requests) request.join();
  EXPECT_EQ(scans, 1);
  for (const auto& answer : answers) EXPECT_EQ(answer, answers.front());
  EXPECT_EQ(answers.front().size(), 200u);
}

TEST(AppCacheTest, AStoppedScanKeepsNothingAndTheNextRequestScansAgain) {
  std::stop_source quit;
  int scans = 0;
  AppCache cache([&](std::stop_token stop) {
    if (++scans == 1) {
      quit.request_stop();
      EXPECT_TRUE(stop.stop_requested());
      // One of the two applications: a partial list that is not empty, which the next request
      // would be given if the cache kept it.
      return std::vector<InstalledApp>{kApps.front()};
    }
    return kApps;
  });
  EXPECT_EQ(cache.Apps(quit.get_token()), std::nullopt);
  EXPECT_EQ(cache.Apps(), kApps);
  EXPECT_EQ(scans, 2);
}

// One request scans, held until the test lets it go on; the others come
// while it runs.
class HeldScanTest : public testing::Test {
 protected:
  HeldScanTest()
      : cache_([this](std::stop_token stop) {
          std::unique_lock lock(mutex_);
          ++scans_;
          scanning_ = true;
          changed_.notify_all();
          // Ends on Release or on a stop. The list is returned whole either way, so after a stop
          // it is AppCache that has to discard it.
          changed_.wait(lock, stop, [this] { return released_; });
          return kApps;
        }) {}

  void WaitUntilScanning() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return scanning_; });
  }
  void Release() {
    const std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable_any changed_;
  int scans_ = 0;
  bool scanning_ = false;
  bool released_ = false;
  // Declared last, so that the members its scan uses are built before it and destroyed after it.
  AppCache cache_;
};

TEST_F(HeldScanTest, AWaitingRequestThatIsStoppedEndsWithoutTheList) {
  std::optional<std::vector<InstalledApp>> first;
  std::thread scanner([&] { first = cache_.Apps(); });
  WaitUntilScanning();
  std::stop_source quit;
  // Starts as a list, so that the nullopt at the end can only have come from Apps.
  std::optional<std::vector<InstalledApp>> waiting = kApps;
  std::thread waiter([&] { waiting = cache_.Apps(quit.get_token()); });
  // The result is the same if the waiter has not reached its wait yet: with the stop already
  // requested, the wait ends at once while the scan is still held.
  quit.request_stop();
  waiter.join();
  EXPECT_EQ(waiting, std::nullopt);
  Release();
  scanner.join();
  EXPECT_EQ(first, kApps);
  EXPECT_EQ(scans_, 1);
}

TEST_F(HeldScanTest, ARequestThatWaitedForAStoppedScanScansItself) {
  std::stop_source quit;
  std::optional<std::vector<InstalledApp>> first = kApps;
  std::thread scanner([&] { first = cache_.Apps(quit.get_token()); });
  WaitUntilScanning();
  std::optional<std::vector<InstalledApp>> waiting;
  std::thread waiter([&] { waiting = cache_.Apps(); });
  quit.request_stop();
  scanner.join();
  EXPECT_EQ(first, std::nullopt);
  // The waiter's own scan is held too, since the stop ended the first scan without setting
  // released_; the join below would not return without this.
  Release();
  waiter.join();
  EXPECT_EQ(waiting, kApps);
  EXPECT_EQ(scans_, 2);
}

}  // namespace
}  // namespace morvane::host
