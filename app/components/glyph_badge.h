#pragma once

#include <QColor>
#include <QWidget>

#include "toolkit/ui/controls/glyph.h"

namespace morvane {

// A screen's illustrative icon: a glyph, optionally centred in a tinted
// circle. Decoration only: hidden from assistive tools.
class GlyphBadge final : public QWidget {
 public:
  struct Look {
    toolkit::ui::Glyph glyph{};
    double glyphSize = 48;
    QColor colour;
    // 0: no circle.
    double circleDiameter = 0;
    QColor circleColour{};
  };

  explicit GlyphBadge(const Look& look, QWidget* parent = nullptr);

  const Look& look() const { return look_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Look look_;
};

}  // namespace morvane
