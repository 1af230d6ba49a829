/*
 * Paints the large logo from a frame of the animation or, without one, from the still picture.
 * showEvent() starts the loop and hideEvent() stops it, so a hidden logo does not animate.
 * paintEvent() turns the loop's current value into a frame and leaves the drawing to
 * ShieldLogoPainter.
 */
#include "app/components/brand_logo.h"

#include <QPainter>
#include <cmath>

#include "app/components/components_accessibility.h"
#include "app/components/logo_disc.h"
#include "app/components/shield_logo_painter.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {

BrandLogo::BrandLogo(double size, QWidget* parent)
    : BrandLogo(size, BrandAnimation::bundledDocument(), loadLogoImage(), parent) {}

// loop_ is declared after animation_ and therefore built after it, which its duration needs.
// Without an animation the 1 ms has no effect, since showEvent() does not start the loop.
BrandLogo::BrandLogo(double size, const QByteArray& animation, QImage logo, QWidget* parent)
    : QWidget(parent),
      size_(size),
      animation_(BrandAnimation::load(animation)),
      logo_(std::move(logo)),
      loop_(this, animation_ ? animation_->duration() : std::chrono::milliseconds(1)) {
  installComponentsAccessibility();
  setAccessibleName(brandName());
  setFixedSize(sizeHint());
}

BrandLogo::~BrandLogo() = default;

QSize BrandLogo::sizeHint() const {
  // The glow needs room on both sides, and rounding up keeps its edge from being cut: size 188
  // with a margin of 10.2 makes 208.4, so 209.
  const int side = int(std::ceil(size_ + 2 * ShieldLogoPainter::glowMargin(size_)));
  return {side, side};
}

void BrandLogo::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (animation_) loop_.repeat();
}

void BrandLogo::hideEvent(QHideEvent* event) {
  loop_.stop();
  QWidget::hideEvent(event);
}

void BrandLogo::setOpacity(double opacity) {
  if (opacity == opacity_) return;
  opacity_ = opacity;
  update();
}

void BrandLogo::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setOpacity(opacity_);
  const bool onDisc = toolkit::ui::themeOf(this).brightness == toolkit::ui::Brightness::Light;
  QImage picture = logo_;
  if (animation_) {
    QRectF box(0, 0, size_, size_);
    if (onDisc) box = logoDiscContent(box);
    const double ratio = devicePixelRatioF();
    // Rendered in device pixels to stay sharp: a box of 188 at ratio 1.5 asks for 282 pixels.
    // Setting the ratio on the picture then makes it count as 188 wide again.
    picture = animation_->frameAt(loop_.value(), (box.size() * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
  }
  const ShieldLogoPainter logo{size_, picture, onDisc};
  logo.paint(painter, size());
}

}  // namespace morvane

#include "moc_brand_logo.cpp"
