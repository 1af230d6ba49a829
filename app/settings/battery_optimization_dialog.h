#pragma once

#include <QCoroTask>
#include <memory>

#include "toolkit/ui/overlay/modal.h"

class QWidget;

namespace morvane {

// The dialog's inside: the texts and the two buttons.
std::unique_ptr<QWidget> batteryOptimizationDialogContent(toolkit::ui::ModalCloser<bool> closer);

// "Keep auto-connect reliable": true for "Allow"; "Not now", Escape or a
// tap beside it give false.
QCoro::Task<bool> showBatteryOptimizationDialog(QWidget* anchor);

}  // namespace morvane
