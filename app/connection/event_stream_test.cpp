/*
 * Pins down who receives an event from BroadcastController as subscriptions start and end.
 * Subscriptions end here by cancel, by reset and by leaving scope, including during a delivery and
 * after the controller is gone.
 */
#include "app/connection/event_stream.h"

#include <gtest/gtest.h>

#include <optional>

namespace morvane {
namespace {

TEST(BroadcastControllerTest, ListenersGetOnlyEventsAddedWhileSubscribed) {
  BroadcastController<int> controller;
  controller.add(1);  // Nobody listens: lost.
  std::vector<int> first;
  std::vector<int> second;
  auto subscriptionA = controller.listen([&](const int& event) { first.push_back(event); });
  controller.add(2);
  {
    // Leaving this block destroys the subscription, which ends it: second gets 3 but not 4.
    auto subscriptionB = controller.listen([&](const int& event) { second.push_back(event); });
    controller.add(3);
  }
  controller.add(4);
  subscriptionA.cancel();
  controller.add(5);

  EXPECT_EQ(first, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(second, (std::vector<int>{3}));
  EXPECT_FALSE(controller.hasListener());
}

TEST(BroadcastControllerTest, AListenerMayCancelAnotherDuringADelivery) {
  BroadcastController<int> controller;
  std::vector<std::string> calls;
  // Declared before the first listener so that its callback can reset it. Listeners are called in
  // order of subscription, so "first" removes "later" before its turn in the same delivery.
  std::optional<toolkit::EventSubscription> later;
  auto first = controller.listen([&](const int&) {
    calls.push_back("first");
    later.reset();
  });
  later = controller.listen([&](const int&) { calls.push_back("later"); });

  controller.add(1);
  controller.add(2);

  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

TEST(BroadcastControllerTest, ASubscriptionMayOutliveItsController) {
  toolkit::EventSubscription subscription;
  {
    BroadcastController<int> controller;
    subscription = controller.listen([](const int&) {});
  }
  // The controller's listener table is already destroyed, so the cancel callback finds its weak
  // pointer expired and does nothing.
  subscription.cancel();
}

}  // namespace
}  // namespace morvane
