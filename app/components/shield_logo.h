#pragma once

#include <QImage>
#include <QWidget>

#include "app/components/logo_image.h"

namespace morvane {

// The app's logo at a size in logical pixels: the logo picture, or the shield
// glyph when there is none; in the light theme on a dark disc with a glow.
// The widget is the logo plus the glow's room on every side, in both themes,
// so that a change of theme does not move the layout around it.
class ShieldLogo final : public QWidget {
  Q_OBJECT

 public:
  explicit ShieldLogo(double size, QWidget* parent = nullptr);
  // With the picture given (a null image: none), for tests.
  ShieldLogo(double size, QImage logo, QWidget* parent = nullptr);

  double logoSize() const { return size_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double size_;
  QImage logo_;
};

}  // namespace morvane
