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

struct Layer {
  double halfWidth;
  double alpha;
};

// Nested strokes, widest first, building the blurred cross-section.
std::vector<Layer> layersFor(double width, double sigma, double opacity) {
  if (sigma <= 0) return {{width / 2, opacity}};
  const double reach = width / 2 + kReach * sigma;
  const int layers = std::clamp(int(std::ceil(reach / kStep)), 3, kMostLayers);
  // Band k lies between the half widths of strokes k - 1 and k; its target
  // alpha is the profile at its middle.
  std::vector<double> target(size_t(layers) + 1, 0.0);
  for (int k = 0; k < layers; ++k) {
    const double middle = reach * (k + 0.5) / layers;
    target[size_t(k)] = opacity * blurredStrokeProfile(middle, width, sigma);
  }
  // Strokes laid over each other in one colour reach 1 - product(1 - a):
  // each inner stroke adds what its band needs beyond the strokes around it.
  std::vector<Layer> result;
  for (int k = layers - 1; k >= 0; --k) {
    const double alpha = 1 - (1 - target[size_t(k)]) / (1 - target[size_t(k) + 1]);
    if (alpha > 0) result.push_back({reach * (k + 1) / layers, alpha});
  }
  return result;
}

}  // namespace

double blurredStrokeProfile(double distance, double width, double sigma) {
  const double half = width / 2;
  if (sigma <= 0) return std::abs(distance) <= half ? 1 : 0;
  return normalCdf((distance + half) / sigma) - normalCdf((distance - half) / sigma);
}

void paintSoftStroke(QPainter& painter, const QPainterPath& path, double width, double sigma,
                     const QBrush& brush, Qt::PenCapStyle cap, double opacity) {
  painter.save();
  const double base = painter.opacity();
  painter.setBrush(Qt::NoBrush);
  for (const Layer& layer : layersFor(width, sigma, opacity)) {
    painter.setOpacity(base * layer.alpha);
    painter.setPen(QPen(brush, 2 * layer.halfWidth, Qt::SolidLine, cap, Qt::BevelJoin));
    painter.drawPath(path);
  }
  painter.restore();
}

void paintSoftPolyline(QPainter& painter, const QPolygonF& line, double width, double sigma, const QBrush& brush,
                       double opacity) {
  const qsizetype n = line.size();
  if (n < 2) return;
  // The unit normal at each point, from its neighbours.
  std::vector<QPointF> normals(static_cast<size_t>(n));
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF along = line[std::min(i + 1, n - 1)] - line[std::max<qsizetype>(i - 1, 0)];
    const double length = std::hypot(along.x(), along.y());
    normals[size_t(i)] = length > 0 ? QPointF(-along.y() / length, along.x() / length) : QPointF(0, 0);
  }
  painter.save();
  const double base = painter.opacity();
  painter.setPen(Qt::NoPen);
  painter.setBrush(brush);
  QPolygonF band(2 * n);
  for (const Layer& layer : layersFor(width, sigma, opacity)) {
    for (qsizetype i = 0; i < n; ++i) {
      const QPointF offset = normals[size_t(i)] * layer.halfWidth;
      band[i] = line[i] + offset;
      band[2 * n - 1 - i] = line[i] - offset;
    }
    painter.setOpacity(base * layer.alpha);
    painter.drawPolygon(band, Qt::WindingFill);
  }
  painter.restore();
}

}  // namespace toolkit::ui
