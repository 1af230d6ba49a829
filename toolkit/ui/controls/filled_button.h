#pragma once

#include <QColor>

#include "toolkit/ui/animation/animation_controller.h"
#include "toolkit/ui/controls/button_base.h"
#include "toolkit/ui/controls/button_content.h"
#include "toolkit/ui/controls/glyph.h"

namespace toolkit::ui {

// The theme's filled (raised) button: its background, text, corner radius,
// height and full width from the theme's filled-button style, an optional
// glyph before the text. While busy it shows a spinner in place of its
// content and ignores clicks and keys (accessible with the busy state).
class FilledButton : public ButtonBase {
  Q_OBJECT

 public:
  explicit FilledButton(const QString& text = {}, QWidget* parent = nullptr);

  void setGlyph(Glyph glyph);
  Glyph glyph() const { return glyph_; }

  // Invalid (the default): the theme's filled-button colours while enabled.
  void setColours(const QColor& background, const QColor& foreground);

  void setBusy(bool busy);
  bool isBusy() const { return busy_; }
  // The spinner's side; 20 unless set.
  void setSpinnerSize(double size);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool hitButton(const QPoint& position) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void followTheme();
  ButtonContent content(const QColor& colour) const;

  Glyph glyph_;
  QColor background_;
  QColor foreground_;
  bool busy_ = false;
  double spinnerSize_ = 20;
  AnimationController spinner_;
};

}  // namespace toolkit::ui
