/*
 * Helpers for tests of the auto-connect: one replaces its timed waits with a gate the test opens,
 * the other writes a preference before the code reads it.
 */
#pragma once

#include <QObject>
#include <chrono>
#include <memory>
#include <string_view>
#include <vector>

#include "app/connection/home/home_auto_connect.h"
#include "app/settings/preferences_store.h"
#include "app/shell/state/resume_gate.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {

// The auto-connect's waits, held until the test lets each one end.
class HeldSleeps {
 public:
  // The returned function captures this, so the object must outlive every wait made with it.
  HomeAutoConnect::Sleep sleep() {
    return [this](std::chrono::milliseconds delay) -> QCoro::Task<> {
      asked.push_back(delay);
      co_await gate;
    };
  }
  bool waiting() const { return gate.hasWaiter(); }
  void release() { gate.open(); }

  std::vector<std::chrono::milliseconds> asked;
  ResumeGate gate;
};

inline void storeBool(std::string_view key, bool value) {
  const std::shared_ptr<PreferencesStore> store = toolkit::waitFor(PreferencesStore::instance());
  toolkit::waitFor(store->setBool(key, value));
}

}  // namespace morvane
