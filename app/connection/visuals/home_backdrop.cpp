/*
 * Blits a kept gradient picture on every paint event and lets mouse events through to what lies
 * beneath.
 */
#include "app/connection/visuals/home_backdrop.h"

#include <QPainter>

#include "app/connection/visuals/backdrop_gradient_painter.h"

namespace morvane {

HomeBackdrop::HomeBackdrop(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HomeBackdrop::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  // Fails for the null pixmap of the first paint, after a resize and on a screen with another
  // pixel ratio.
  if (picture_.deviceIndependentSize() != QSizeF(size()) || picture_.devicePixelRatio() != ratio) {
    picture_ = QPixmap(size() * ratio);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    BackdropGradientPainter{}.paint(painter, size());
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

}  // namespace morvane
