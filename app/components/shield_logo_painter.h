#pragma once

#include <QImage>
#include <QPainter>
#include <QSizeF>

#include "toolkit/ui/controls/glyph.h"

namespace morvane {

// The logo picture, or without one the shield glyph at 80 % of the logo's
// size; in the light theme on the dark disc with the accent's glow. The logo
// is centred in the painted area, which leaves glowMargin() around it.
struct ShieldLogoPainter {
  static constexpr toolkit::ui::Glyph kShieldGlyph{0xe9e0};
  static constexpr double kGlyphFraction = 0.8;
  static constexpr double kGlowFraction = 0.14;

  double logoSize = 0;
  QImage image;
  bool onDisc = false;

  // The room the glow needs on each side of a logo of that size.
  static double glowMargin(double logoSize) { return logoSize * kGlowFraction; }

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const ShieldLogoPainter& old) const { return !(*this == old); }
  bool operator==(const ShieldLogoPainter&) const = default;
};

// The picture fitted into box keeping its proportions, centred.
void paintFittedImage(QPainter& painter, const QRectF& box, const QImage& image);

}  // namespace morvane
