#pragma once

#include <QColor>

namespace morvane::tv_colours {

// The TV layouts are always dark and keep their own colours.
inline const QColor kPage = QColor::fromRgb(0x0F0F1A);
inline const QColor kCardFill = QColor::fromRgb(0x1A1A2E);
inline const QColor kCardOutline = QColor::fromRgb(0x2D2D45);
inline const QColor kSecondaryText = QColor::fromRgb(0x6B7280);
inline const QColor kAccent = QColor::fromRgb(0x0EA5E9);
inline const QColor kGreen = QColor::fromRgb(0x10B981);
inline const QColor kAmber = QColor::fromRgb(0xF59E0B);
inline const QColor kRed = QColor::fromRgb(0xEF4444);
inline const QColor kBlue = QColor::fromRgb(0x3B82F6);

}  // namespace morvane::tv_colours
