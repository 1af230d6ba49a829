#pragma once

#include <QCoroTask>

namespace morvane {

// Asks the platform's local authentication to verify the user; biometrics
// and the device's own PIN or password both count. True only when the user
// passed: a failed or cancelled prompt, and any error, give false.
QCoro::Task<bool> unlockWithBiometrics();

}  // namespace morvane
