#include "app/connection/visuals/particle_network_painter.h"

#include <QLineF>
#include <QPainter>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <map>

#include "app/connection/visuals/ring_geometry.h"
#include "toolkit/ui/paint/blurred_disc.h"

namespace morvane {
namespace {

const QColor kLink(0x00, 0xF0, 0xFF);
const QColor kDot(0x38, 0xBD, 0xF8);

double unitWrap(double value) { return value - std::floor(value); }

// Qt hands the spans of a long antialiased line to its thread pool, at a cost
// far above the line's own. Drawn once per band of kBand pixels across its
// longer axis, each band clipped to its pixels before they are blended, the
// line stays on this thread and comes out pixel for pixel the same.
constexpr double kBand = 40;

void drawInBands(QPainter& painter, const QLineF& line, const QRectF& canvas, Qt::ClipOperation operation) {
  const bool across = std::abs(line.dx()) >= std::abs(line.dy());
  const double from = std::floor(across ? std::min(line.x1(), line.x2()) : std::min(line.y1(), line.y2()));
  const double to = across ? std::max(line.x1(), line.x2()) : std::max(line.y1(), line.y2());
  if (to - from <= kBand) {
    if (operation == Qt::ReplaceClip) painter.setClipping(false);
    painter.drawLine(line);
    return;
  }
  // A square cap reaches half a pixel past either end.
  for (double band = from - 1; band <= to + 1; band += kBand) {
    painter.setClipRect(across ? QRectF(band, canvas.top(), kBand, canvas.height())
                               : QRectF(canvas.left(), band, canvas.width(), kBand),
                        operation);
    painter.drawLine(line);
  }
}

// How far an antialiased 1-pixel line and a dot's halo (sigma 3) reach.
constexpr int kLineReach = 2;
constexpr double kHaloReach = 2 + 3 * 3 + 1;

std::vector<QPointF> positions(const std::vector<Particle>& particles, double t, QSizeF size) {
  std::vector<QPointF> at;
  at.reserve(particles.size());
  for (const Particle& particle : particles) at.push_back(ParticleNetworkPainter::position(particle, t, size));
  return at;
}

// The cells of kCell pixels that boxes touch, handed back as one banded
// region: adding boxes to a QRegion one by one merges the whole region for
// each box, which cost more than drawing the network.
constexpr int kCell = 8;

class CellGrid {
 public:
  explicit CellGrid(QSizeF size)
      : columns_(std::max(1, int(std::ceil(size.width() / kCell)))),
        rows_(std::max(1, int(std::ceil(size.height() / kCell)))),
        cells_(std::size_t(columns_) * std::size_t(rows_), false) {}

  void mark(const QRectF& box) {
    const int left = std::clamp(int(std::floor(box.left() / kCell)), 0, columns_);
    const int right = std::clamp(int(std::ceil(box.right() / kCell)), 0, columns_);
    const int top = std::clamp(int(std::floor(box.top() / kCell)), 0, rows_);
    const int bottom = std::clamp(int(std::ceil(box.bottom() / kCell)), 0, rows_);
    for (int row = top; row < bottom; ++row) {
      std::fill_n(cells_.begin() + std::ptrdiff_t(row) * columns_ + left, std::max(0, right - left), true);
    }
  }

  // Runs of marked cells row by row; equal neighbouring rows make one band.
  QRegion region() const {
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> runs;
    std::vector<std::pair<int, int>> bandRuns;
    std::size_t bandStart = 0;
    for (int row = 0; row < rows_; ++row) {
      runs.clear();
      for (int column = 0; column < columns_;) {
        if (!cells_[std::size_t(row) * columns_ + column]) {
          ++column;
          continue;
        }
        const int from = column;
        while (column < columns_ && cells_[std::size_t(row) * columns_ + column]) ++column;
        runs.emplace_back(from, column);
      }
      if (row > 0 && runs == bandRuns && !runs.empty()) {
        for (std::size_t index = bandStart; index < rects.size(); ++index) {
          rects[index].setBottom(rects[index].bottom() + kCell);
        }
        continue;
      }
      bandRuns = runs;
      bandStart = rects.size();
      for (const auto& [from, to] : runs) rects.emplace_back(from * kCell, row * kCell, (to - from) * kCell, kCell);
    }
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
  }

 private:
  int columns_;
  int rows_;
  std::vector<bool> cells_;
};

// A line's pixels as a chain of small boxes, one per band along it, rather
// than the box of the whole line.
void markLineStrip(CellGrid& grid, const QLineF& line) {
  const int pieces = std::max(1, int(std::ceil(std::max(std::abs(line.dx()), std::abs(line.dy())) / kBand)));
  for (int piece = 0; piece < pieces; ++piece) {
    const QPointF from = line.pointAt(double(piece) / pieces);
    const QPointF to = line.pointAt(double(piece + 1) / pieces);
    grid.mark(QRectF(from, to).normalized().adjusted(-kLineReach, -kLineReach, kLineReach, kLineReach));
  }
}

}  // namespace

QRegion ParticleNetworkPainter::coverage(QSizeF size) const {
  const std::vector<QPointF> at = positions(particles, t, size);
  CellGrid grid(size);
  for (size_t i = 0; i < at.size(); ++i) {
    for (size_t j = i + 1; j < at.size(); ++j) {
      if (QLineF(at[i], at[j]).length() < kLinkDistance) markLineStrip(grid, QLineF(at[i], at[j]));
    }
    const double reach = particles[i].radius + kHaloReach;
    grid.mark(QRectF(at[i] - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)));
  }
  return grid.region();
}

QPointF ParticleNetworkPainter::position(const Particle& particle, double t, QSizeF size) {
  return {unitWrap(particle.x + particle.vx * t) * size.width(), unitWrap(particle.y + particle.vy * t) * size.height()};
}

void ParticleNetworkPainter::paint(QPainter& painter, QSizeF size) const {
  const std::vector<QPointF> at = positions(particles, t, size);

  // Links of one alpha share a pen; a 1-pixel line takes Qt's cosmetic
  // path (in device pixels, hence the ratio), far cheaper than stroking.
  std::map<int, QVector<QLineF>> links;
  for (size_t i = 0; i < at.size(); ++i) {
    for (size_t j = i + 1; j < at.size(); ++j) {
      const double d = QLineF(at[i], at[j]).length();
      if (d >= kLinkDistance) continue;
      links[int(std::lround((1 - d / kLinkDistance) * 0.22 * 255))].push_back(QLineF(at[i], at[j]));
    }
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // A clip of the caller's is kept: each band starts from it again.
  const bool clipped = painter.hasClipping();
  const QRectF canvas(QPointF(-1, -1), size + QSizeF(2, 2));
  for (const auto& [alpha, lines] : links) {
    QPen pen(withAlpha(kLink, alpha), ratio);
    pen.setCosmetic(true);
    painter.setPen(pen);
    for (const QLineF& line : lines) {
      if (clipped) painter.save();
      drawInBands(painter, line, canvas, clipped ? Qt::IntersectClip : Qt::ReplaceClip);
      if (clipped) painter.restore();
    }
  }
  if (!clipped) painter.setClipping(false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlpha(kDot, 166));
  for (size_t i = 0; i < at.size(); ++i) {
    toolkit::ui::paintBlurredDisc(painter, at[i], particles[i].radius + 2, 3, withAlpha(kLink, 41));
    painter.drawEllipse(at[i], particles[i].radius, particles[i].radius);
  }
  painter.restore();
}

}  // namespace morvane
