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

// A line's pixels as a chain of small boxes, one per band along it, rather
// than the box of the whole line.
void addLineStrip(QRegion& region, const QLineF& line) {
  const int pieces = std::max(1, int(std::ceil(std::max(std::abs(line.dx()), std::abs(line.dy())) / kBand)));
  for (int piece = 0; piece < pieces; ++piece) {
    const QPointF from = line.pointAt(double(piece) / pieces);
    const QPointF to = line.pointAt(double(piece + 1) / pieces);
    region += QRectF(from, to).normalized().toAlignedRect().adjusted(-kLineReach, -kLineReach, kLineReach, kLineReach);
  }
}

}  // namespace

QRegion ParticleNetworkPainter::coverage(QSizeF size) const {
  const std::vector<QPointF> at = positions(particles, t, size);
  QRegion region;
  for (size_t i = 0; i < at.size(); ++i) {
    for (size_t j = i + 1; j < at.size(); ++j) {
      if (QLineF(at[i], at[j]).length() < kLinkDistance) addLineStrip(region, QLineF(at[i], at[j]));
    }
    const double reach = particles[i].radius + kHaloReach;
    region += QRectF(at[i] - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)).toAlignedRect();
  }
  return region;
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
