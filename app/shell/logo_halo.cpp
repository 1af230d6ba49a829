#include "app/shell/logo_halo.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace morvane {
namespace {

// Around the logo: the circle's margin, and the blur of its glow, both as
// shares of the logo's size.
constexpr double kCircleMargin = 0.06;
constexpr double kGlowBlur = 0.09;
// The glow fades out within three blurs past the circle.
constexpr double kGlowReach = 3;
constexpr int kGlowStops = 24;

// A blurred disc without blurring: its alpha across the edge follows the
// Gaussian's integral.
QRadialGradient blurredDisc(QPointF centre, double radius, double blur, const QColor& colour) {
  const double outer = radius + kGlowReach * blur;
  QRadialGradient gradient(centre, outer);
  for (int stop = 0; stop <= kGlowStops; ++stop) {
    const double at = double(stop) / kGlowStops;
    const double coverage = 0.5 * std::erfc((at * outer - radius) / (blur * std::sqrt(2.0)));
    QColor shade = colour;
    shade.setAlphaF(colour.alphaF() * coverage);
    gradient.setColorAt(at, shade);
  }
  return gradient;
}

double circleRadius(double logoSize) { return logoSize * (0.5 + kCircleMargin); }

}  // namespace

LogoHalo::LogoHalo(QWidget* logo, double logoSize, const QColor& accent, QWidget* parent)
    : QWidget(parent), logo_(logo), logoSize_(logoSize), accent_(accent) {
  logo_->setParent(this);
  logo_->setFixedSize(logo_->sizeHint());
  setFixedSize(sizeHint());
}

QSize LogoHalo::sizeHint() const {
  const double reach = circleRadius(logoSize_) + kGlowReach * kGlowBlur * logoSize_;
  const int side = int(std::ceil(2 * reach));
  return QSize(side, side).expandedTo(logo_->size());
}

void LogoHalo::resizeEvent(QResizeEvent*) {
  logo_->move((width() - logo_->width()) / 2, (height() - logo_->height()) / 2);
}

void LogoHalo::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  const double radius = circleRadius(logoSize_);
  QColor glow = accent_;
  glow.setAlphaF(0.30);
  painter.setPen(Qt::NoPen);
  painter.setBrush(blurredDisc(centre, radius, kGlowBlur * logoSize_, glow));
  painter.drawRect(rect());
  QColor fill = QColor::fromRgb(0x0F0F1A);
  painter.setBrush(fill);
  QColor rim = accent_;
  rim.setAlphaF(0.45);
  painter.setPen(QPen(rim, 1.5));
  painter.drawEllipse(centre, radius, radius);
}

}  // namespace morvane
