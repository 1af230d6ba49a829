#pragma once

#include <optional>

#include "toolkit/ui/controls/button_base.h"
#include "toolkit/ui/controls/button_content.h"
#include "toolkit/ui/theme/text_style.h"

namespace toolkit::ui {

// Material 3's text button: the text (and an optional glyph) in the primary
// colour, a pill-shaped state layer behind it, no background.
class TextButton : public ButtonBase {
  Q_OBJECT

 public:
  explicit TextButton(const QString& text = {}, QWidget* parent = nullptr);

  void setGlyph(Glyph glyph);
  Glyph glyph() const { return glyph_; }

  // Invalid (the default): the theme's primary; disabled, its on-surface
  // colour at 38 %.
  void setColour(const QColor& colour);
  void setDisabledColour(const QColor& colour);
  // None (the default): the theme's labelLarge role. Its colour is not used.
  void setTextStyle(std::optional<TextStyle> style);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ButtonContent content() const;

  Glyph glyph_;
  QColor colour_;
  QColor disabledColour_;
  std::optional<TextStyle> textStyle_;
};

}  // namespace toolkit::ui
