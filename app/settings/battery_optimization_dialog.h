#pragma once

#include <QCoroTask>

class QWidget;

namespace morvane {

// "Keep auto-connect reliable": true for "Allow"; "Not now", Escape or a
// tap beside it give false.
QCoro::Task<bool> showBatteryOptimizationDialog(QWidget* anchor);

}  // namespace morvane
