#include "app/privacy/crash_consent.h"

#include "app/settings/stored_settings.h"
#include "toolkit/plugins/push_crash_kit.h"

namespace morvane {

QCoro::Task<> applyCrashConsent(std::optional<bool> value) {
  try {
    const bool enabled = value ? *value : co_await readCrashConsent();
    co_await toolkit::pushCrashKit().setCrashCollectionEnabled(enabled);
  } catch (...) {
    // No crash reporting here, or no readable store: collection stays as it is.
  }
}

}  // namespace morvane
