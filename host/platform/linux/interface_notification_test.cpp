/*
 * Runs interface change notifications against the real kernel: the tests create, alter and delete
 * links with ip commands or a TUN device and look at what the callbacks receive. Callbacks run on
 * a listening thread, so Recorder collects under a mutex and the test thread waits on its
 * condition variable with a time limit. The later tests cover cancelling: from another thread
 * while a callback runs, before any change, and from within the callback itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "host/platform/network.h"
#include "host/platform/testing/network_namespace_test.h"
#include "host/platform/testing/test_patience.h"
#include "host/platform/testing/test_tun_device.h"

namespace morvane::host::platform {
namespace {

using namespace std::chrono_literals;
using testing::RunIp;

using testing::kPatience;

struct Seen {
  std::u16string name;
  std::uint32_t type;
  InterfaceChangeKind kind;
};

// Keeps every notification it is given, for the test thread to wait on.
class Recorder {
 public:
  // Called on the listening thread. The context is the Recorder itself, so it must outlive its
  // registration; the tests declare the recorder first, which destroys the registration before it.
  static void Record(void* context, const Adapter& row, InterfaceChangeKind kind) {
    auto& recorder = *static_cast<Recorder*>(context);
    {
      const std::lock_guard lock(recorder.mutex_);
      recorder.seen_.push_back({row.friendlyName, row.type, kind});
    }
    // Notified after the lock is released, so that a woken waiter does not run straight into a
    // mutex still held here.
    recorder.changed_.notify_all();
  }

  // The predicate looks through everything recorded so far, so a notification that came before the
  // call counts too. False once kPatience has passed without a match.
  bool WaitFor(std::u16string_view name, InterfaceChangeKind kind) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, [&] {
      return std::any_of(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.name == name && s.kind == kind; });
    });
  }

  // The kinds seen for one interface, in the order they arrived, which lets a test compare a whole
  // life cycle at once.
  std::vector<InterfaceChangeKind> KindsFor(std::u16string_view name) const {
    const std::lock_guard lock(mutex_);
    std::vector<InterfaceChangeKind> kinds;
    for (const Seen& s : seen_) {
      if (s.name == name) kinds.push_back(s.kind);
    }
    return kinds;
  }

  // A copy, since the listening thread may still append while the caller iterates.
  std::vector<Seen> seen() const {
    const std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Seen> seen_;
};

using Kind = InterfaceChangeKind;

class InterfaceNotificationTest : public testing::NetworkNamespaceTest {
 protected:
  Network& network = SystemNetwork();
};

// A veth link comes as a pair, and deleting one end removes the other. Only mvn0 has its MTU set,
// so only it should show a ParameterChange. The loopback interface was there before the
// registration and is not touched, so any entry for it would be an unwanted initial notification.
TEST_F(InterfaceNotificationTest, TellsAddedChangedAndDeletedInterfacesWithoutAnInitialNotification) {
  Recorder recorder;
  const auto registration = network.NotifyInterfaceChange(&Recorder::Record, &recorder);
  ASSERT_TRUE(registration);
  ASSERT_TRUE(RunIp({"link", "add", "mvn0", "type", "veth", "peer", "name", "mvn1"}));
  ASSERT_TRUE(RunIp({"link", "set", "mvn0", "mtu", "1400"}));
  ASSERT_TRUE(RunIp({"link", "del", "mvn0"}));
  // Deleted is the last notification for each end. Once both have arrived the histories are
  // complete and can be compared exactly.
  ASSERT_TRUE(recorder.WaitFor(u"mvn0", Kind::Deleted));
  ASSERT_TRUE(recorder.WaitFor(u"mvn1", Kind::Deleted));

  EXPECT_EQ(recorder.KindsFor(u"mvn0"), (std::vector{Kind::Added, Kind::ParameterChange, Kind::Deleted}));
  EXPECT_EQ(recorder.KindsFor(u"mvn1"), (std::vector{Kind::Added, Kind::Deleted}));
  EXPECT_TRUE(recorder.KindsFor(u"lo").empty());
  for (const Seen& seen : recorder.seen()) EXPECT_EQ(seen.type, kInterfaceTypeEthernet);
}

// The device lives only in the inner scope, so leaving it brings the deletion. The wait inside the
// scope makes sure that a change was reported while the device still existed.
TEST_F(InterfaceNotificationTest, ATunAdapterComesAndGoesAsTheVirtualType) {
  Recorder recorder;
  const auto registration = network.NotifyInterfaceChange(&Recorder::Record, &recorder);
  ASSERT_TRUE(registration);
  {
    testing::TestTunDevice device("MorvaneVPN");
    ASSERT_TRUE(device.created());
    ASSERT_TRUE(device.Raise());
    ASSERT_TRUE(recorder.WaitFor(u"MorvaneVPN", Kind::ParameterChange));
  }
  ASSERT_TRUE(recorder.WaitFor(u"MorvaneVPN", Kind::Deleted));
  const std::vector<Kind> kinds = recorder.KindsFor(u"MorvaneVPN");
  // Raising the device may cause more than one change, so only the first and last kinds are fixed,
  // with at least one ParameterChange expected between them.
  ASSERT_GE(kinds.size(), 3u);
  EXPECT_EQ(kinds.front(), Kind::Added);
  EXPECT_EQ(kinds.back(), Kind::Deleted);
  // The type is checked on the deletion as well, so that message too must be recognised as coming
  // from a TUN device.
  for (const Seen& seen : recorder.seen()) EXPECT_EQ(seen.type, kInterfaceTypeVirtual);
}

// The first callback is held inside the release future while another thread cancels the
// registration. The cancel must not return until the callback has, and the notification queued
// behind it must be dropped.
TEST_F(InterfaceNotificationTest, CancellingWaitsForARunningCallbackAndEndsTheDeliveries) {
  struct Blocking {
    std::promise<void> entered;
    std::shared_future<void> release;
    std::atomic<int> calls{0};
  } blocking;
  std::promise<void> release;
  blocking.release = release.get_future().share();
  const InterfaceChangeCallback block = [](void* context, const Adapter&, InterfaceChangeKind) {
    auto& state = *static_cast<Blocking*>(context);
    // Only the first call may go on: setting the entered promise a second time would throw on the
    // listening thread.
    if (state.calls++ > 0) return;
    state.entered.set_value();
    state.release.wait();
  };
  auto registration = network.NotifyInterfaceChange(block, &blocking);
  ASSERT_TRUE(registration);
  // Two interfaces, so a second notification waits behind the first.
  ASSERT_TRUE(RunIp({"link", "add", "mvc0", "type", "veth", "peer", "name", "mvc1"}));
  ASSERT_EQ(blocking.entered.get_future().wait_for(kPatience), std::future_status::ready);

  std::atomic<bool> cancelled{false};
  // The cancel needs a thread of its own, because it blocks until the callback returns and the
  // callback is only let go by this thread further down.
  std::thread canceller([&] {
    registration.reset();
    cancelled = true;
  });
  // Give a cancel that does not wait every chance to return early.
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(cancelled);
  release.set_value();
  canceller.join();
  EXPECT_TRUE(cancelled);
  // Still one call, although the pair causes at least two notifications: the cancel was already in
  // force when the first callback returned.
  EXPECT_EQ(blocking.calls, 1);
}

// The marker registration sees the same changes as the cancelled one would have. Once it has both
// additions, an empty first recorder means that nothing was delivered, not merely that nothing has
// arrived yet.
TEST_F(InterfaceNotificationTest, NothingArrivesAfterCancelling) {
  Recorder cancelled;
  network.NotifyInterfaceChange(&Recorder::Record, &cancelled).reset();
  Recorder marker;
  const auto registration = network.NotifyInterfaceChange(&Recorder::Record, &marker);
  ASSERT_TRUE(registration);
  ASSERT_TRUE(RunIp({"link", "add", "mvd0", "type", "veth", "peer", "name", "mvd1"}));
  ASSERT_TRUE(marker.WaitFor(u"mvd1", Kind::Added));
  ASSERT_TRUE(marker.WaitFor(u"mvd0", Kind::Added));
  EXPECT_TRUE(cancelled.seen().empty());
}

// Destroying the registration inside its callback happens on the listening thread, which cannot
// join itself, so this covers the path where the destructor detaches the thread.
TEST_F(InterfaceNotificationTest, ACallbackMayCancelItsOwnRegistration) {
  struct SelfCancelling {
    std::mutex mutex;
    std::unique_ptr<InterfaceNotification> registration;
    std::atomic<int> calls{0};
  } state;
  const InterfaceChangeCallback cancelSelf = [](void* context, const Adapter&, InterfaceChangeKind) {
    auto& self = *static_cast<SelfCancelling*>(context);
    ++self.calls;
    // Declared outside the locked block so that the registration is destroyed after the mutex is
    // released, as the last act of the callback. From then on the callback does not touch the
    // shared state.
    std::unique_ptr<InterfaceNotification> mine;
    {
      const std::lock_guard lock(self.mutex);
      mine = std::move(self.registration);
    }
  };
  {
    // Held across the assignment: a callback that fires at once has to wait until the pointer is
    // stored, and so cannot find it empty and leave the registration alive.
    const std::lock_guard lock(state.mutex);
    state.registration = network.NotifyInterfaceChange(cancelSelf, &state);
    ASSERT_TRUE(state.registration);
  }
  Recorder marker;
  const auto registration = network.NotifyInterfaceChange(&Recorder::Record, &marker);
  ASSERT_TRUE(RunIp({"link", "add", "mve0", "type", "veth", "peer", "name", "mve1"}));
  ASSERT_TRUE(RunIp({"link", "del", "mve0"}));
  // Nothing waits for a thread whose registration its own callback ended:
  // the callback is done with `state` once it has let go of the lock.
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (true) {
    {
      const std::lock_guard lock(state.mutex);
      if (!state.registration) break;
    }
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    std::this_thread::sleep_for(1ms);
  }
  // The marker proves that the later changes of both ends were delivered to a live registration,
  // so a count of one shows that the cancelled one missed them.
  ASSERT_TRUE(marker.WaitFor(u"mve0", Kind::Deleted));
  ASSERT_TRUE(marker.WaitFor(u"mve1", Kind::Deleted));
  EXPECT_EQ(state.calls, 1);
}

// A null callback is refused up front with no registration, so the caller learns of it before any
// change occurs.
TEST_F(InterfaceNotificationTest, NoCallbackNoRegistration) {
  EXPECT_EQ(network.NotifyInterfaceChange(nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace morvane::host::platform
