#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace morvane {

inline const QColor kErrorSnackBarColour = QColor::fromRgb(0xEF4444);
inline const QColor kConfirmationSnackBarColour = QColor::fromRgb(0x10B981);

// A failure's message in red, or a confirmation in green, for 4 seconds on
// the root view of `anchor`.
void showErrorSnackBar(QWidget* anchor, const QString& message);
void showConfirmationSnackBar(QWidget* anchor, const QString& message);

}  // namespace morvane
