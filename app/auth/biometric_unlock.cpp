/*
 * Folds the result of one authentication prompt, exceptions included, into a single bool.
 */
#include "app/auth/biometric_unlock.h"

#include "toolkit/plugins/local_auth.h"

namespace morvane {

QCoro::Task<bool> unlockWithBiometrics() {
  toolkit::LocalAuthOptions options;
  options.biometricOnly = false;
  options.useErrorDialogs = true;
  options.stickyAuth = true;
  options.sensitiveTransaction = true;
  try {
    const toolkit::LocalAuthOutcome outcome =
        co_await toolkit::localAuth().authenticate(QStringLiteral("Unlock MorvaneVPN"), options);
    co_return outcome == toolkit::LocalAuthOutcome::Passed;
  } catch (...) {
    // An error the prompt throws counts as not unlocked, so callers handle no exception.
    co_return false;
  }
}

}  // namespace morvane
