#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "toolkit/ui/overlay/modal.h"

class QWidget;

namespace morvane {

// The dialog's inside: the texts, the field and the two buttons.
std::unique_ptr<QWidget> deleteAccountDialogContent(toolkit::ui::ModalCloser<QString> closer);

// "Delete Account" with a fresh, obscured "Confirm password" field: the
// password exactly as typed (possibly empty) for "Delete"; none for
// "Cancel", Escape or a tap beside it.
QCoro::Task<std::optional<QString>> showDeleteAccountDialog(QWidget* anchor);

}  // namespace morvane
