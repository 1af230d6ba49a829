#pragma once

#include <QFont>
#include <QPainter>
#include <QSizeF>
#include <QString>

#include "toolkit/ui/controls/glyph.h"

namespace morvane {

// The app's main call to action: a bar with rounded corners in a diagonal
// cyan-to-deep-blue gradient, a faint white border, a gloss over its top and
// a soft accent shadow below; white glyph and label centred, or a white
// spinner while loading. The bar fills the width at barHeight; the room
// below it holds the shadow, which fades out before the sides so that the
// widget's edges never cut it.
struct PrimaryButtonPainter {
  static constexpr double kShadowRoom = 30;
  static constexpr double kCornerRadius = 15;
  static constexpr double kGlossHeight = 27;
  static constexpr double kGlyphSize = 19;
  static constexpr double kSpinnerSize = 22;
  static constexpr double kSpinnerStroke = 2.2;

  double barHeight = 54;
  QString label;
  toolkit::ui::Glyph glyph;
  QFont font;
  bool loading = false;
  double spinnerPhase = 0;
  double opacity = 1;
  double hovered = 0;  // 0..1
  bool pressed = false;
  bool focusRing = false;
  Qt::LayoutDirection direction = Qt::LeftToRight;

  // The label's font: 16, bold, letter spacing 0.3.
  static QFont labelFont(double textScale);

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const PrimaryButtonPainter& old) const { return !(*this == old); }
  bool operator==(const PrimaryButtonPainter&) const = default;
};

}  // namespace morvane
