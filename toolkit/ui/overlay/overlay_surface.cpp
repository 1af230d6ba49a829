/*
 * Wraps one content widget in a padded layout and paints a filled, rounded panel behind it.
 */
#include "toolkit/ui/overlay/overlay_surface.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {

OverlaySurface::OverlaySurface(std::unique_ptr<QWidget> content, QColor background, double cornerRadius,
                               RoundedCorners corners, QMargins padding)
    : background_(background), cornerRadius_(cornerRadius), corners_(corners) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(padding);
  // The layout makes the content a child of this widget, so Qt owns it after release().
  layout->addWidget(content.release());
}

void OverlaySurface::paintEvent(QPaintEvent*) {
  // Resolved on each paint, so an invalid background takes the theme's colour at that moment.
  const QColor fill = background_.isValid() ? background_ : themeOf(this).colours.surface;
  const QRectF area = rect();
  QPainterPath shape;
  shape.addRoundedRect(area, cornerRadius_, cornerRadius_);
  if (corners_ == RoundedCorners::Top) {
    // Square the bottom corners off.
    QPainterPath bottom;
    // Covers the lower half: on a panel 200 high it spans y 100 to 200 and fills the bottom corner
    // cut-outs.
    bottom.addRect(area.adjusted(0, area.height() / 2, 0, 0));
    shape = shape.united(bottom);
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(shape, fill);
}

}  // namespace toolkit::ui
