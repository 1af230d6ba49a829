#include "app/connection/visuals/particle_network_painter.h"

#include <QLineF>
#include <QPainter>
#include <cmath>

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

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (size_t i = 0; i < at.size(); ++i) {
    for (size_t j = i + 1; j < at.size(); ++j) {
      const double d = QLineF(at[i], at[j]).length();
      if (d >= kLinkDistance) continue;
      painter.setPen(QPen(withAlpha(kLink, int(std::lround((1 - d / kLinkDistance) * 0.22 * 255))), 1));
      painter.drawLine(at[i], at[j]);
    }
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
