/*
 * Lets tests check crash-report switching by appending each requested value to a public vector,
 * while the other kit calls do nothing.
 */
#pragma once

#include <vector>

#include "toolkit/plugins/push_crash_kit.h"

namespace morvane {

// Records how crash-report collection was switched.
class RecordingCrashKit final : public toolkit::PushCrashKit {
 public:
  // In call order: back() is the latest state, and empty means never switched.
  std::vector<bool> collectionSwitches;

  QCoro::Task<> initializeApp() override { co_return; }
  void setBackgroundMessageHandler(toolkit::BackgroundMessageHandler) override {}
  QCoro::Task<> setCrashCollectionEnabled(bool enabled) override {
    collectionSwitches.push_back(enabled);
    co_return;
  }
  QCoro::Task<> recordError(std::string, std::string, std::string, bool) override { co_return; }
};

}  // namespace morvane
