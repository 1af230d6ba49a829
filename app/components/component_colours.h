#pragma once

#include <QColor>

namespace morvane::component_colours {

// The accent of the app's controls.
inline const QColor accent = QColor::fromRgb(0x0EA5E9);
// The shield drawn where the logo picture is missing.
inline const QColor shield = QColor::fromRgb(0x00F0FF);
// The dark disc the logos sit on in the light theme.
inline const QColor logoDisc = QColor::fromRgb(0x0B1020);
// Destructive entries.
inline const QColor danger = QColor::fromRgb(0xEF4444);
// Grey of field labels and the password toggle.
inline const QColor fieldGrey = QColor::fromRgb(0x6B7280);

}  // namespace morvane::component_colours
