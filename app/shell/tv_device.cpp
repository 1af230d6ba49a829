/*
 * Keeps one process-wide flag that detectTvDevice raises and isTvDevice reads. Until detection has
 * finished, isTvDevice returns false.
 */
#include "app/shell/tv_device.h"

#include <algorithm>

#include "toolkit/plugins/device_info.h"

namespace morvane {
namespace {

constexpr const char* kTvFeature = "android.software.leanback";

bool& tvFlag() {
  static bool flag = false;
  return flag;
}

}  // namespace

bool isTvDevice() { return tvFlag(); }

QCoro::Task<> detectTvDevice() {
  try {
    const auto features = co_await toolkit::deviceInfo().systemFeatures();
    // Only ever raises the flag: a later run without the feature leaves an earlier true in place.
    if (std::find(features.begin(), features.end(), kTvFeature) != features.end()) tvFlag() = true;
  } catch (...) {
    // No feature list (as on desktops) means no TV.
  }
}

void resetTvDeviceForTesting() { tvFlag() = false; }

}  // namespace morvane
