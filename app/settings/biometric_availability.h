#pragma once

#include <QCoroTask>

namespace morvane {

// Whether the biometric login can be offered: the device supports local
// authentication and either checks biometrics or has one enrolled. Any
// error gives false.
QCoro::Task<bool> canUseBiometrics();

}  // namespace morvane
