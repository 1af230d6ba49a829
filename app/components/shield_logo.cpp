/*
 * Sizes the logo widget once, at construction, and on each paint hands the size, the picture and
 * the current theme's brightness to a freshly built ShieldLogoPainter, which does the drawing.
 */
#include "app/components/shield_logo.h"

#include <QPainter>
#include <cmath>

#include "app/components/components_accessibility.h"
#include "app/components/shield_logo_painter.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {

ShieldLogo::ShieldLogo(double size, QWidget* parent) : ShieldLogo(size, loadLogoImage(), parent) {}

ShieldLogo::ShieldLogo(double size, QImage logo, QWidget* parent)
    : QWidget(parent), size_(size), logo_(std::move(logo)) {
  installComponentsAccessibility();
  setAccessibleName(brandName());
  setFixedSize(sizeHint());
}

QSize ShieldLogo::sizeHint() const {
  // Rounded up so that the glow keeps its full room: a logo of 40 needs 40 + 2 * 5.6 = 51.2 and
  // gets 52.
  const int side = int(std::ceil(size_ + 2 * ShieldLogoPainter::glowMargin(size_)));
  return {side, side};
}

void ShieldLogo::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const ShieldLogoPainter logo{size_, logo_, toolkit::ui::themeOf(this).brightness == toolkit::ui::Brightness::Light};
  logo.paint(painter, size());
}

}  // namespace morvane

#include "moc_shield_logo.cpp"
