#include "app/components/logo_disc.h"

#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "app/components/component_colours.h"
#include "toolkit/ui/paint/gaussian_glow.h"

namespace morvane {
namespace {

constexpr double kLogoGlowOpacity = 0.28;
constexpr double kPaddingFraction = 0.04;

// The shadow of a disc blurred by a Gaussian, at distance d outside its edge:
// the share of the kernel that still falls on the disc, about half the
// complementary error function of d / (sigma * sqrt 2).
double shadowFalloff(double distance, double sigma) {
  return 0.5 * std::erfc(distance / (sigma * std::sqrt(2.0)));
}

}  // namespace

void paintLogoDisc(QPainter& painter, const QRectF& disc, double glowBlurRadius) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QPointF centre = disc.center();
  const double radius = disc.width() / 2;
  if (glowBlurRadius > 0) {
    const double sigma = toolkit::ui::sigmaForBlurRadius(glowBlurRadius);
    const double reach = radius + glowBlurRadius;
    QRadialGradient halo(centre, reach);
    constexpr int kSteps = 12;
    for (int step = 0; step <= kSteps; ++step) {
      // From the disc's edge (half strength under the edge of a blurred disc)
      // out to the end of the reach; inside the disc is covered anyway.
      const double distance = glowBlurRadius * step / kSteps;
      QColor colour = component_colours::accent;
      const double strength = step == kSteps ? 0 : shadowFalloff(distance, sigma);
      colour.setAlphaF(float(kLogoGlowOpacity * strength));
      halo.setColorAt(std::min(1.0, (radius + distance) / reach), colour);
    }
    QColor inner = component_colours::accent;
    inner.setAlphaF(float(kLogoGlowOpacity * 0.5));
    halo.setColorAt(0, inner);
    painter.setBrush(halo);
    painter.drawEllipse(centre, reach, reach);
  }
  painter.setBrush(component_colours::logoDisc);
  painter.drawEllipse(disc);
  painter.restore();
}

QRectF logoDiscContent(const QRectF& disc) {
  const double padding = disc.width() * kPaddingFraction;
  return disc.adjusted(padding, padding, -padding, -padding);
}

}  // namespace morvane
