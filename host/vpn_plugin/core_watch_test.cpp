#include "host/vpn_plugin/core_watch.h"
#include "host/platform/testing/test_patience.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace morvane::host {
namespace {

using namespace std::chrono_literals;

using testing::kPatience;

// A check that answers "go on" a given number of times, noting each call.
class CountingCheck {
 public:
  explicit CountingCheck(int goOns) : goOns_(goOns) {}

  bool operator()() {
    const std::lock_guard lock(mutex_);
    ++calls_;
    called_.notify_all();
    return calls_ <= goOns_;
  }

  bool WaitForCalls(int count) {
    std::unique_lock lock(mutex_);
    return called_.wait_for(lock, kPatience, [&] { return calls_ >= count; });
  }

  int calls() {
    const std::lock_guard lock(mutex_);
    return calls_;
  }

  void GoOnFor(int more) {
    const std::lock_guard lock(mutex_);
    goOns_ = calls_ + more;
  }

 private:
  std::mutex mutex_;
  std::condition_variable called_;
  int goOns_;
  int calls_ = 0;
};

TEST(CoreWatchTest, ChecksUntilTheCheckIsDoneAndWatchesAgainWhenStarted) {
  CountingCheck check(2);
  CoreWatch watch([&] { return check(); }, 1ms);
  ASSERT_TRUE(watch.Start());
  ASSERT_TRUE(check.WaitForCalls(3));
  // Done: the watch ends by itself, so a stop finds nothing to wait for.
  watch.Stop();
  EXPECT_EQ(check.calls(), 3);

  check.GoOnFor(0);
  ASSERT_TRUE(watch.Start());
  ASSERT_TRUE(check.WaitForCalls(4));
  watch.Stop();
  EXPECT_EQ(check.calls(), 4);
}

TEST(CoreWatchTest, AStopWakesTheWatchAndAStartWhileWatchingStartsNoSecond) {
  CountingCheck check(1000);
  // Far longer than any test: only a woken watch ends.
  CoreWatch watch([&] { return check(); }, std::chrono::hours(1));
  ASSERT_TRUE(watch.Start());
  ASSERT_TRUE(watch.Start());
  watch.Stop();
  watch.Stop();
  EXPECT_EQ(check.calls(), 0);
}

}  // namespace
}  // namespace morvane::host
