/*
 * Asks the local authentication plug-in up to three questions, stopping at the first that settles
 * the answer.
 */
#include "app/settings/biometric_availability.h"

#include "toolkit/plugins/local_auth.h"

namespace morvane {

QCoro::Task<bool> canUseBiometrics() {
  try {
    // Inside the try, so a failure to get the plug-in also gives false.
    toolkit::LocalAuth& auth = toolkit::localAuth();
    if (!co_await auth.isDeviceSupported()) co_return false;
    if (co_await auth.canCheckBiometrics()) co_return true;
    co_return co_await auth.hasEnrolledBiometrics();
  } catch (...) {
    co_return false;
  }
}

}  // namespace morvane
