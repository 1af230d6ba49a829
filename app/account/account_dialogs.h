#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

#include "toolkit/ui/overlay/modal.h"

class QWidget;

namespace morvane {

// The insides of the two account dialogs: "Cancel" and a red confirming
// button that closes with true.
std::unique_ptr<QWidget> removeDeviceDialogContent(const QString& deviceName, toolkit::ui::ModalCloser<bool> closer);
std::unique_ptr<QWidget> signOutOthersDialogContent(toolkit::ui::ModalCloser<bool> closer);

// "Remove Device": true when "Remove" was chosen; false for "Cancel",
// Escape or a tap beside it.
QCoro::Task<bool> showRemoveDeviceDialog(QWidget* anchor, QString deviceName);
// "Sign Out All Devices": true when "Sign Out All" was chosen.
QCoro::Task<bool> showSignOutOthersDialog(QWidget* anchor);

}  // namespace morvane
