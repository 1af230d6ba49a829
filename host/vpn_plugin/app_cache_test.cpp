#include "host/vpn_plugin/app_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace morvane::host {
namespace {

const std::vector<InstalledApp> kApps = {{.packageName = "/usr/bin/b", .label = "B", .iconPng = {1}},
                                         {.packageName = "/usr/bin/a", .label = "A"}};

TEST(AppCacheTest, ScansOnceAndAnswersLaterRequestsWithTheSameList) {
  int scans = 0;
  AppCache cache([&] {
    ++scans;
    return kApps;
  });
  EXPECT_EQ(cache.Apps(), kApps);
  EXPECT_EQ(cache.Apps(), kApps);
  EXPECT_EQ(scans, 1);
}

TEST(AppCacheTest, AScanThatFoundNothingIsRepeatedByTheNextRequest) {
  int scans = 0;
  AppCache cache([&] { return ++scans < 3 ? std::vector<InstalledApp>{} : kApps; });
  EXPECT_TRUE(cache.Apps().empty());
  EXPECT_TRUE(cache.Apps().empty());
  EXPECT_EQ(cache.Apps(), kApps);
  EXPECT_EQ(cache.Apps(), kApps);
  EXPECT_EQ(scans, 3);
}

TEST(AppCacheTest, AFailedScanLeavesTheCacheEmptyForTheNextRequest) {
  int scans = 0;
  AppCache cache([&] {
    if (++scans == 1) throw std::runtime_error("unreadable");
    return kApps;
  });
  EXPECT_THROW(cache.Apps(), std::runtime_error);
  EXPECT_EQ(cache.Apps(), kApps);
}

TEST(AppCacheTest, ConcurrentRequestsShareOneScanAndSeeTheWholeList) {
  std::atomic<int> scans = 0;
  AppCache cache([&] {
    ++scans;
    std::vector<InstalledApp> apps;
    for (int i = 0; i < 200; ++i) apps.push_back({.packageName = "/opt/app" + std::to_string(i), .label = "App"});
    return apps;
  });
  std::vector<std::vector<InstalledApp>> answers(8);
  std::vector<std::thread> requests;
  for (auto& answer : answers) requests.emplace_back([&cache, &answer] { answer = cache.Apps(); });
  for (std::thread& request : requests) request.join();
  EXPECT_EQ(scans, 1);
  for (const auto& answer : answers) EXPECT_EQ(answer, answers.front());
  EXPECT_EQ(answers.front().size(), 200u);
}

}  // namespace
}  // namespace morvane::host
