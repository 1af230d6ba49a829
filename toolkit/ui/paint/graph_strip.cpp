#include "toolkit/ui/paint/graph_strip.h"

#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "toolkit/ui/paint/cached_layer.h"
#include "toolkit/ui/paint/soft_stroke.h"

namespace toolkit::ui {
namespace {

void paintWithQt(QPainter& painter, QSizeF size, const GraphStrip& graph) {
  QPainterPath fill(QPointF(graph.line.first().x(), size.height()));
  for (const QPointF& point : graph.line) fill.lineTo(point);
  fill.lineTo(graph.line.last().x(), size.height());
  fill.closeSubpath();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient down(0, 0, 0, size.height());
  down.setColorAt(0, graph.fillTop);
  down.setColorAt(1, graph.fillBottom);
  painter.fillPath(fill, down);
  QLinearGradient across(0, 0, size.width(), 0);
  across.setColorAt(0, graph.lineLeft);
  across.setColorAt(1, graph.lineRight);
  for (const GraphStrip::Stroke& stroke : graph.strokes) {
    paintSoftPolyline(painter, graph.line, stroke.width, stroke.sigma, across);
  }
  painter.restore();
}

// Premultiplied colour between two, at t in 0..1.
struct Premultiplied {
  double a, r, g, b;
};

Premultiplied mix(const QColor& from, const QColor& to, double t) {
  const auto channel = [t](double x, double y) { return x + (y - x) * t; };
  const double a = channel(from.alphaF(), to.alphaF());
  // Gradients interpolate premultiplied colours.
  return {a, channel(from.redF() * from.alphaF(), to.redF() * to.alphaF()),
          channel(from.greenF() * from.alphaF(), to.greenF() * to.alphaF()),
          channel(from.blueF() * from.alphaF(), to.blueF() * to.alphaF())};
}

// Share of a stroke at a distance (device pixels) from its spine, tabulated.
class StrokeProfile {
 public:
  StrokeProfile(double width, double sigma) : reach_(width / 2 + (sigma > 0 ? 3 * sigma : 0.5)) {
    const int steps = int(std::ceil(reach_ * kSteps)) + 1;
    table_.resize(size_t(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
      const double d = double(i) / kSteps;
      table_[size_t(i)] = sigma > 0 ? blurredStrokeProfile(d, width, sigma) : std::clamp(width / 2 + 0.5 - d, 0.0, 1.0);
    }
  }
  double operator()(double distance) const {
    const double at = std::abs(distance) * kSteps;
    const auto i = size_t(at);
    if (i + 1 >= table_.size()) return 0;
    const double f = at - double(i);
    return table_[i] * (1 - f) + table_[i + 1] * f;
  }

 private:
  static constexpr double kSteps = 16;
  double reach_;
  std::vector<double> table_;
};

}  // namespace

void paintGraphStrip(QPainter& painter, QSizeF size, const GraphStrip& graph) {
  if (graph.line.size() < 2 || size.isEmpty()) return;
  if (!blitsExactly(painter)) {
    paintWithQt(painter, size, graph);
    return;
  }
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QTransform device = painter.deviceTransform();
  const QPointF at = device.map(QPointF(0, 0));
  const QPoint origin(int(std::floor(at.x())), int(std::floor(at.y())));
  const int width = int(std::ceil(size.width() * ratio + at.x() - origin.x()));
  const int height = int(std::ceil(size.height() * ratio + at.y() - origin.y()));
  static thread_local QImage scratch;
  if (scratch.width() < width || scratch.height() < height) {
    scratch = QImage(std::max(width, scratch.width()), std::max(height, scratch.height()),
                     QImage::Format_ARGB32_Premultiplied);
  }
  scratch.fill(0);

  // The line in scratch pixels.
  const QPointF shift = at - QPointF(origin);
  QPolygonF line;
  line.reserve(graph.line.size());
  for (const QPointF& point : graph.line) line << point * ratio + shift;
  const double bottom = size.height() * ratio + shift.y();

  std::vector<Premultiplied> fillRows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    fillRows[size_t(y)] = mix(graph.fillTop, graph.fillBottom, std::clamp((y + 0.5 - shift.y()) / (size.height() * ratio), 0.0, 1.0));
  }
  std::vector<StrokeProfile> profiles;
  for (const GraphStrip::Stroke& stroke : graph.strokes) profiles.emplace_back(stroke.width * ratio, stroke.sigma * ratio);

  qsizetype segment = 0;
  for (int x = 0; x < width; ++x) {
    const double cx = x + 0.5;
    if (cx < line.first().x() || cx > line.last().x()) continue;
    while (segment + 2 < line.size() && line[segment + 1].x() < cx) ++segment;
    const QPointF from = line[segment];
    const QPointF to = line[segment + 1];
    const double run = to.x() - from.x();
    const double slope = run > 0 ? (to.y() - from.y()) / run : 0;
    const double lineY = from.y() + slope * (cx - from.x());
    // Distances across the line, not down the column.
    const double across = 1 / std::sqrt(1 + slope * slope);
    const Premultiplied stroke = mix(graph.lineLeft, graph.lineRight,
                                     std::clamp((cx - shift.x()) / (size.width() * ratio), 0.0, 1.0));
    for (int y = 0; y < height; ++y) {
      const double cy = y + 0.5;
      if (cy > bottom + 0.5) break;
      const double distance = (cy - lineY) * across;
      double a = 0, r = 0, g = 0, b = 0;
      const double under = std::clamp(0.5 + distance, 0.0, 1.0) * std::clamp(bottom - y, 0.0, 1.0);
      if (under > 0) {
        const Premultiplied& fill = fillRows[size_t(y)];
        a = fill.a * under;
        r = fill.r * under;
        g = fill.g * under;
        b = fill.b * under;
      }
      for (const StrokeProfile& profile : profiles) {
        const double share = profile(distance);
        if (share <= 0) continue;
        const double keep = 1 - stroke.a * share;
        a = stroke.a * share + a * keep;
        r = stroke.r * share + r * keep;
        g = stroke.g * share + g * keep;
        b = stroke.b * share + b * keep;
      }
      if (a <= 0) continue;
      const auto byte = [](double v) { return int(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
      reinterpret_cast<QRgb*>(scratch.scanLine(y))[x] = qRgba(byte(r), byte(g), byte(b), byte(a));
    }
  }
  scratch.setDevicePixelRatio(ratio);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(device.inverted().map(QPointF(origin)), scratch, QRectF(0, 0, width, height));
  painter.restore();
}

}  // namespace toolkit::ui
