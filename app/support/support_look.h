#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QRectF>

#include "toolkit/ui/controls/glyph.h"

namespace morvane::support_look {

inline constexpr toolkit::ui::Glyph supportAgent{0xf0e2};
inline constexpr toolkit::ui::Glyph send{0xe163};

inline const QColor queuedDot = QColor::fromRgb(0x3B82F6);
inline const QColor onlineDot = QColor::fromRgb(0x10B981);

// Cyan to blue, top left to bottom right: the user's bubbles and the send button.
inline QLinearGradient chatGradient(const QRectF& box) {
  QLinearGradient gradient(box.topLeft(), box.bottomRight());
  gradient.setColorAt(0, QColor::fromRgb(0x06B6D4));
  gradient.setColorAt(1, QColor::fromRgb(0x2563EB));
  return gradient;
}

}  // namespace morvane::support_look
