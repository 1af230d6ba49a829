#pragma once

#include "toolkit/ui/controls/button_base.h"
#include "toolkit/ui/controls/glyph.h"

namespace toolkit::ui {

// Material 3's standard icon button: a glyph in a 40 x 40 round state layer.
// It has no visible text: the accessible name given here is what a screen
// reader says, and the tool tip.
class IconButton : public ButtonBase {
  Q_OBJECT

 public:
  IconButton(Glyph glyph, const QString& accessibleName, QWidget* parent = nullptr);

  void setGlyph(Glyph glyph);
  Glyph glyph() const { return glyph_; }
  // 24 unless set.
  void setGlyphSize(double size);
  // Invalid (the default): the theme's on-surface-variant colour.
  void setColour(const QColor& colour);
  // For glyphs that point along the reading direction (a back arrow).
  void setMirroredInRightToLeft(bool mirrored);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Glyph glyph_;
  double glyphSize_ = 24;
  QColor colour_;
  bool mirroredInRightToLeft_ = false;
};

}  // namespace toolkit::ui
