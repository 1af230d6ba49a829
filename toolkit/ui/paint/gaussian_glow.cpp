#include "toolkit/ui/paint/gaussian_glow.h"

#include <cmath>

namespace toolkit::ui {
namespace {

// Stops close enough that the gradient's straight pieces stay within 0.3 % of
// the curve.
constexpr int kStops = 48;

}  // namespace

QRadialGradient gaussianGlow(QPointF centre, double sigma, const QColor& colour) {
  QRadialGradient gradient(centre, kGlowReach * sigma);
  const double peak = colour.alphaF();
  for (int i = 0; i < kStops; ++i) {
    const double x = kGlowReach * i / kStops;  // distance in sigmas
    QColor stop = colour;
    stop.setAlphaF(float(peak * std::exp(-x * x / 2)));
    gradient.setColorAt(double(i) / kStops, stop);
  }
  QColor edge = colour;
  edge.setAlpha(0);
  gradient.setColorAt(1, edge);
  return gradient;
}

void paintGaussianGlow(QPainter& painter, QPointF centre, double sigma, const QColor& colour) {
  if (sigma <= 0) return;
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(gaussianGlow(centre, sigma, colour));
  const double reach = kGlowReach * sigma;
  painter.drawEllipse(centre, reach, reach);
  painter.restore();
}

double sigmaForBlurRadius(double blurRadius) {
  // The usual convention of box shadows: sigma = radius / sqrt(3) + 0.5.
  return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0;
}

}  // namespace toolkit::ui
