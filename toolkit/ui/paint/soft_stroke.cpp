#include "toolkit/ui/paint/soft_stroke.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace toolkit::ui {
namespace {

// How far out the blurred stroke is drawn, in sigmas past its edge (0.13 %
// of the peak is left there).
constexpr double kReach = 3;
// The widest step between two nested strokes, in pixels.
constexpr double kStep = 1.25;
constexpr int kMostLayers = 16;

double normalCdf(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

}  // namespace

double blurredStrokeProfile(double distance, double width, double sigma) {
  const double half = width / 2;
  if (sigma <= 0) return std::abs(distance) <= half ? 1 : 0;
  return normalCdf((distance + half) / sigma) - normalCdf((distance - half) / sigma);
}

void paintSoftStroke(QPainter& painter, const QPainterPath& path, double width, double sigma,
                     const QBrush& brush, Qt::PenCapStyle cap, double opacity) {
  if (sigma <= 0) {
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.strokePath(path, QPen(brush, width, Qt::SolidLine, cap, Qt::RoundJoin));
    painter.restore();
    return;
  }
  const double reach = width / 2 + kReach * sigma;
  const int layers = std::clamp(int(std::ceil(reach / kStep)), 3, kMostLayers);
  // Band k lies between the half widths of strokes k - 1 and k; its target
  // alpha is the profile at its middle.
  std::vector<double> target(size_t(layers) + 1, 0.0);
  for (int k = 0; k < layers; ++k) {
    const double middle = reach * (k + 0.5) / layers;
    target[size_t(k)] = opacity * blurredStrokeProfile(middle, width, sigma);
  }
  painter.save();
  const double base = painter.opacity();
  painter.setBrush(Qt::NoBrush);
  // Strokes laid over each other in one colour reach 1 - product(1 - a):
  // each inner stroke adds what its band needs beyond the strokes around it.
  for (int k = layers - 1; k >= 0; --k) {
    const double alpha = 1 - (1 - target[size_t(k)]) / (1 - target[size_t(k) + 1]);
    if (alpha <= 0) continue;
    painter.setOpacity(base * alpha);
    painter.setPen(QPen(brush, 2 * reach * (k + 1) / layers, Qt::SolidLine, cap, Qt::RoundJoin));
    painter.drawPath(path);
  }
  painter.restore();
}

}  // namespace toolkit::ui
