#pragma once

#include <QCoroTask>

namespace morvane {

// True on a TV device: set once at start by detectTvDevice.
bool isTvDevice();

// Sets isTvDevice when the device reports the TV interface feature; any
// failure leaves it false.
QCoro::Task<> detectTvDevice();

// Tests start each start-up as a fresh process would.
void resetTvDeviceForTesting();

}  // namespace morvane
