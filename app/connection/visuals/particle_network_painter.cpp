#include "app/connection/visuals/particle_network_painter.h"

#include <QLineF>
#include <QPainter>
#include <QVector>
#include <cmath>
#include <map>

#include "app/connection/visuals/ring_geometry.h"
#include "toolkit/ui/paint/blurred_disc.h"

namespace morvane {
namespace {

const QColor kLink(0x00, 0xF0, 0xFF);
const QColor kDot(0x38, 0xBD, 0xF8);

double unitWrap(double value) { return value - std::floor(value); }

}  // namespace

QPointF ParticleNetworkPainter::position(const Particle& particle, double t, QSizeF size) {
  return {unitWrap(particle.x + particle.vx * t) * size.width(), unitWrap(particle.y + particle.vy * t) * size.height()};
}

void ParticleNetworkPainter::paint(QPainter& painter, QSizeF size) const {
  std::vector<QPointF> at;
  at.reserve(particles.size());
  for (const Particle& particle : particles) at.push_back(position(particle, t, size));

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
  for (const auto& [alpha, lines] : links) {
    QPen pen(withAlpha(kLink, alpha), ratio);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLines(lines);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlpha(kDot, 166));
  for (size_t i = 0; i < at.size(); ++i) {
    toolkit::ui::paintBlurredDisc(painter, at[i], particles[i].radius + 2, 3, withAlpha(kLink, 41));
    painter.drawEllipse(at[i], particles[i].radius, particles[i].radius);
  }
  painter.restore();
}

}  // namespace morvane
