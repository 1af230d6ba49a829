/*
 * Draws a filled line chart by computing a colour for each device pixel. The line is moved into
 * scratch pixels, then summarised per pixel column, so that the pixel loop looks only at nearby
 * segments. Narrow strokes and the fill's edge use exact distances, while wide strokes read a
 * distance map built beforehand. Each pixel blends the fill first and the strokes over it in
 * premultiplied colour, and the finished scratch is drawn in one go. Points must be sorted by x,
 * because the column scan only moves forward.
 */
#include "toolkit/ui/paint/graph_strip.h"

#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "toolkit/ui/paint/cached_layer.h"
#include "toolkit/ui/paint/soft_stroke.h"

namespace toolkit::ui {
namespace {

// Reads the first and last point, so the line must not be empty; paintGraphStrip has returned by
// then for fewer than two points.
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

// With t = 0.25 from opaque green to the same green at alpha 0, both alpha and green come out as
// 0.75. A fully transparent end adds no colour of its own.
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
  // Width and sigma are in device pixels. A crisp width of 2 reaches 1.5: its share is 1 up to
  // 0.5, then 0.5 at distance 1 and 0 at 1.5. The table runs at least one step past the reach, so
  // interpolation has a right-hand neighbour there.
  StrokeProfile(double width, double sigma) : reach_(width / 2 + (sigma > 0 ? 3 * sigma : 0.5)) {
    const int steps = int(std::ceil(reach_ * kSteps)) + 1;
    table_.resize(size_t(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
      const double d = double(i) / kSteps;
      table_[size_t(i)] = sigma > 0 ? blurredStrokeProfile(d, width, sigma) : std::clamp(width / 2 + 0.5 - d, 0.0, 1.0);
    }
  }
  double reach() const { return reach_; }
  double operator()(double distance) const {
    const double at = std::abs(distance) * kSteps;
    const auto i = size_t(at);
    // Distances past the table count as no stroke, which also covers the huge ones that stand for
    // "not reached".
    if (i + 1 >= table_.size()) return 0;
    // For the crisp width of 2, distance 1.03 is position 16.48, between shares 0.5 and 0.4375,
    // giving 0.47.
    const double f = at - double(i);
    return table_[i] * (1 - f) + table_[i + 1] * f;
  }

 private:
  static constexpr double kSteps = 16;
  double reach_;
  std::vector<double> table_;
};

// Where distances are measured exactly, in device pixels from the line.
constexpr double kNear = 4;

// What a pixel column knows of the line (x from its left edge).
struct Column {
  // While this is false, the other fields hold no usable values.
  bool onLine = false;
  double lineY = 0;  // at the column's centre
  double top = 0;  // the line's span within the column
  double bottom = 0;
  qsizetype first = 0;  // the segments within reach of the column's centre
  qsizetype last = 0;
  double nearTop = 0;  // and their span
  double nearBottom = 0;
};

// A vertical segment has no run to divide by and yields its end's y. Otherwise x is clamped to the
// segment, so the result never leaves its ends.
double yAt(const QPolygonF& line, qsizetype segment, double x) {
  const QPointF from = line[segment];
  const QPointF to = line[segment + 1];
  const double run = to.x() - from.x();
  return run > 0 ? from.y() + (to.y() - from.y()) * std::clamp((x - from.x()) / run, 0.0, 1.0) : to.y();
}

// The span of the line's y over x in [left, right].
std::pair<double, double> spanOver(const QPolygonF& line, qsizetype first, qsizetype last, double left, double right) {
  double top = std::numeric_limits<double>::max();
  double bottom = std::numeric_limits<double>::lowest();
  // Straight pieces have their extremes at their ends, so the two clipped ends of each piece
  // suffice. For (98, 30), (100, 5), (102, 30) over x 99 to 101 the span is 5 to 17.5. If no piece
  // overlaps, top stays above bottom.
  for (qsizetype i = first; i <= last; ++i) {
    const double from = std::max(left, line[i].x());
    const double to = std::min(right, line[i + 1].x());
    if (from > to) continue;
    for (const double y : {yAt(line, i, from), yAt(line, i, to)}) {
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return {top, bottom};
}

// Both cursors carry over from column to column, which relies on x never decreasing along the
// line. The last segment is sought afresh from the first one each time.
std::vector<Column> columnsOf(const QPolygonF& line, int width, double reach) {
  std::vector<Column> columns(static_cast<size_t>(width));
  const qsizetype segments = line.size() - 1;
  qsizetype at = 0;  // first segment ending right of the window's left edge
  qsizetype centre = 0;
  for (int x = 0; x < width; ++x) {
    Column& column = columns[size_t(x)];
    const double cx = x + 0.5;
    if (cx < line.first().x() || cx > line.last().x()) continue;
    column.onLine = true;
    while (centre + 1 < segments && line[centre + 1].x() < cx) ++centre;
    column.lineY = yAt(line, centre, cx);
    while (at + 1 < segments && line[at + 1].x() < cx - reach) ++at;
    qsizetype last = at;
    while (last + 1 < segments && line[last + 1].x() <= cx + reach) ++last;
    column.first = at;
    column.last = last;
    // This needs reach to be at least 0.5: only then do the segments gathered round the centre
    // cover the whole column.
    std::tie(column.top, column.bottom) = spanOver(line, at, last, x, x + 1);
    std::tie(column.nearTop, column.nearBottom) = spanOver(line, at, last, cx - reach, cx + reach);
  }
  return columns;
}

// One piece of the line, ready for distances: start, direction and the
// inverse of its squared length.
struct Segment {
  QPointF start;
  QPointF along;
  double inverseLength2;
};

std::vector<Segment> segmentsOf(const QPolygonF& line) {
  std::vector<Segment> segments;
  segments.reserve(size_t(line.size()));
  for (qsizetype i = 0; i + 1 < line.size(); ++i) {
    const QPointF along = line[i + 1] - line[i];
    const double length2 = QPointF::dotProduct(along, along);
    // Repeated points give a segment without length. Zero here makes its projection 0, so distance
    // is measured to its start instead of dividing by zero.
    segments.push_back({line[i], along, length2 > 0 ? 1 / length2 : 0});
  }
  return segments;
}

// Projects p onto each segment, clamps to its ends and keeps the smallest squared distance, so one
// root is enough. Segments left out of the column's range are farther than its reach horizontally
// already, so any distance within that reach is exact.
double nearestDistance(const std::vector<Segment>& segments, const Column& column, QPointF p) {
  double nearest = std::numeric_limits<double>::max();
  for (qsizetype i = column.first; i <= column.last; ++i) {
    const Segment& segment = segments[size_t(i)];
    const QPointF from = p - segment.start;
    const double t = std::clamp(QPointF::dotProduct(from, segment.along) * segment.inverseLength2, 0.0, 1.0);
    const QPointF off = from - t * segment.along;
    nearest = std::min(nearest, QPointF::dotProduct(off, off));
  }
  return std::sqrt(nearest);
}

// Squared distances from every pixel centre to the line taken as one
// vertical span per column: exact distances to those spans, found row by row
// as the lower envelope of parabolas (Felzenszwalb and Huttenlocher).
// Rows farther than reach from every span are left at kNone.
constexpr double kNone = 1e12;

std::vector<double> farDistances(const std::vector<Column>& columns, int height, double reach) {
  const size_t width = columns.size();
  std::vector<double> result(width * size_t(height), kNone);
  double top = std::numeric_limits<double>::max();
  double bottom = std::numeric_limits<double>::lowest();
  for (const Column& column : columns) {
    if (!column.onLine) continue;
    top = std::min(top, column.top);
    bottom = std::max(bottom, column.bottom);
  }
  std::vector<double> f(width);
  std::vector<size_t> v(width);
  std::vector<double> z(width + 1);
  // Only rows within reach of some span are worked out.
  const int firstRow = std::max(0, int(std::floor(top - reach)));
  const int lastRow = std::min(height - 1, int(std::ceil(bottom + reach)));
  for (int y = firstRow; y <= lastRow; ++y) {
    const double cy = y + 0.5;
    for (size_t x = 0; x < width; ++x) {
      const Column& column = columns[x];
      // Vertical distance to the column's span, zero for a pixel within it.
      const double off = std::max({0.0, column.top - cy, cy - column.bottom});
      f[x] = column.onLine ? off * off : kNone;
    }
    // The x at which the parabolas of columns q and p are equally high. With p = 0 at height 0 and
    // q = 4 at height 8 it is 24 / 8 = 3, where both are 9. The two columns must differ.
    const auto meet = [&](size_t q, size_t p) {
      return ((f[q] + double(q * q)) - (f[p] + double(p * p))) / (2 * (double(q) - double(p)));
    };
    // v[0..k] are the columns whose parabolas form the envelope, and v[k] is lowest from z[k] to
    // z[k + 1]. The lowest double in z[0] stops the removal loop below before k passes 0.
    size_t k = 0;
    v[0] = 0;
    z[0] = std::numeric_limits<double>::lowest();
    z[1] = std::numeric_limits<double>::max();
    for (size_t q = 1; q < width; ++q) {
      // If the new parabola meets the last one at or before that one's start, the last is nowhere
      // lowest and is dropped.
      double s = meet(q, v[k]);
      while (s <= z[k]) s = meet(q, v[--k]);
      ++k;
      v[k] = q;
      z[k] = s;
      z[k + 1] = std::numeric_limits<double>::max();
    }
    // The envelope is read from left to right, so k only moves forward and a row takes time linear
    // in its width.
    k = 0;
    for (size_t x = 0; x < width; ++x) {
      while (z[k + 1] < double(x)) ++k;
      const double dx = double(x) - double(v[k]);
      // Horizontal and vertical parts add up squared: 3 columns away and 4 rows off the span give
      // 25. Callers take the root.
      result[size_t(y) * width + x] = dx * dx + f[v[k]];
    }
  }
  return result;
}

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
  // The blit starts on a whole pixel and the fraction moves into shift. A strip 100 wide at 10.3
  // with ratio 1 gets origin 10, shift 0.3 and a scratch 101 wide.
  const QPoint origin(int(std::floor(at.x())), int(std::floor(at.y())));
  const int width = int(std::ceil(size.width() * ratio + at.x() - origin.x()));
  const int height = int(std::ceil(size.height() * ratio + at.y() - origin.y()));
  // One scratch picture per strip size; the blit copies it at once.
  static thread_local QImage scratch;
  if (scratch.size() != QSize(width, height)) scratch = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  scratch.setDevicePixelRatio(ratio);
  // The scratch still holds the previous call's pixels, and the loop below skips those that stay
  // transparent.
  scratch.fill(0);

  // The line in scratch pixels.
  const QPointF shift = at - QPointF(origin);
  QPolygonF line;
  line.reserve(graph.line.size());
  for (const QPointF& point : graph.line) line << point * ratio + shift;
  const double bottom = size.height() * ratio + shift.y();

  std::vector<Premultiplied> fillRows(static_cast<size_t>(height));
  // The fill's gradient depends on y alone, so one colour per row does. The clamp is for rows
  // whose centre falls outside the strip, as the first does with a shift of 0.8.
  for (int y = 0; y < height; ++y) {
    fillRows[size_t(y)] =
        mix(graph.fillTop, graph.fillBottom, std::clamp((y + 0.5 - shift.y()) / (size.height() * ratio), 0.0, 1.0));
  }
  const auto byte = [](double v) { return int(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
  std::vector<QRgb> fillPixels;
  // Packed once per row for pixels that show nothing but the fill.
  for (const Premultiplied& fill : fillRows) {
    fillPixels.push_back(qRgba(byte(fill.r), byte(fill.g), byte(fill.b), byte(fill.a)));
  }
  std::vector<StrokeProfile> profiles;
  bool anyFar = false;
  double farReach = 0;
  double nearReach = 0.5;  // the fill's edge
  for (const GraphStrip::Stroke& stroke : graph.strokes) {
    profiles.emplace_back(stroke.width * ratio, stroke.sigma * ratio);
    const double reach = profiles.back().reach();
    // Sorts strokes by reach in device pixels. Width 2 with sigma 1 reaches exactly 4 at ratio 1
    // and counts as near, but reaches 8 at ratio 2 and counts as far. nearReach therefore never
    // exceeds kNear.
    if (reach > kNear) {
      anyFar = true;
      farReach = std::max(farReach, reach);
    } else {
      nearReach = std::max(nearReach, reach);
    }
  }

  const std::vector<Column> columns = columnsOf(line, width, nearReach);
  const std::vector<Segment> segments = segmentsOf(line);
  // Far from the line, wide glows take their distance from the columns'
  // spans; near it, every distance is exact.
  const std::vector<double> far = anyFar ? farDistances(columns, height, farReach + 1) : std::vector<double>{};
  // Squared like the values in far, which saves a root per pixel in the test below.
  const double farEnough = (farReach + 1) * (farReach + 1);

  std::vector<QRgb*> rows;
  for (int y = 0; y < height; ++y) rows.push_back(reinterpret_cast<QRgb*>(scratch.scanLine(y)));
  for (int x = 0; x < width; ++x) {
    const Column& column = columns[size_t(x)];
    if (!column.onLine) continue;
    const double cx = x + 0.5;
    const Premultiplied stroke = mix(graph.lineLeft, graph.lineRight,
                                     std::clamp((cx - shift.x()) / (size.width() * ratio), 0.0, 1.0));
    for (int y = 0; y < height; ++y) {
      const double cy = y + 0.5;
      // Such a row lies wholly below the strip's bottom, so strokes are cut off there as well as
      // the fill.
      if (cy > bottom + 0.5) break;
      const bool below = cy > column.lineY;
      // A point within nearReach of the line is also that close to it in x and in y, so this band
      // misses none.
      const bool near = cy >= column.nearTop - nearReach && cy <= column.nearBottom + nearReach;
      QRgb* pixel = rows[size_t(y)] + x;
      // Beyond every stroke's reach only the fill remains (the spans' distance
      // errs by at most a pixel).
      if (!near && (!anyFar || far[size_t(y) * size_t(width) + size_t(x)] > farEnough)) {
        if (!below) continue;
        // A bottom row covered only in part takes the full path below, where its share is worked
        // out.
        if (bottom - y >= 1) {
          *pixel = fillPixels[size_t(y)];
          continue;
        }
      }
      // kNear + 1 lies past nearReach and past every near stroke's table, so the fill's edge is
      // not softened and those strokes add nothing.
      const double exact = near ? nearestDistance(segments, column, QPointF(cx, cy)) : kNear + 1;
      double a = 0, r = 0, g = 0, b = 0;
      // A ramp one pixel wide across the line: 0.5 on it, 0.75 a quarter pixel below and 0.25 as
      // far above.
      const double edge =
          exact <= nearReach ? std::clamp(0.5 + (below ? exact : -exact), 0.0, 1.0) : (below ? 1.0 : 0.0);
      // The second factor is the part of the row above the strip's bottom: with bottom at 39.3,
      // row 39 gets 0.3.
      const double under = edge * std::clamp(bottom - y, 0.0, 1.0);
      if (under > 0) {
        const Premultiplied& fill = fillRows[size_t(y)];
        a = fill.a * under;
        r = fill.r * under;
        g = fill.g * under;
        b = fill.b * under;
      }
      for (const StrokeProfile& profile : profiles) {
        // A far stroke reads far even close to the line, so its profile has no seam where the
        // exact band ends. far is filled whenever such a stroke exists.
        const double distance =
            profile.reach() > kNear ? std::sqrt(far[size_t(y) * size_t(width) + size_t(x)]) : exact;
        const double share = profile(distance);
        if (share <= 0) continue;
        // Source-over with the share as coverage: an opaque stroke at share 0.5 keeps half of what
        // lies beneath it.
        const double keep = 1 - stroke.a * share;
        a = stroke.a * share + a * keep;
        r = stroke.r * share + r * keep;
        g = stroke.g * share + g * keep;
        b = stroke.b * share + b * keep;
      }
      if (a <= 0) continue;
      *pixel = qRgba(byte(r), byte(g), byte(b), byte(a));
    }
  }
  painter.save();
  // The scratch's pixels are to be copied one for one, without interpolation between neighbours.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(device.inverted().map(QPointF(origin)), scratch);
  painter.restore();
}

}  // namespace toolkit::ui
