#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

class QWidget;

namespace morvane {

// "Delete Account" with a fresh, obscured "Confirm password" field: the
// password exactly as typed (possibly empty) for "Delete"; none for
// "Cancel", Escape or a tap beside it.
QCoro::Task<std::optional<QString>> showDeleteAccountDialog(QWidget* anchor);

}  // namespace morvane
