#pragma once

#include <QPointF>
#include <QRegion>
#include <QSizeF>
#include <vector>

#include "app/connection/visuals/particle.h"

class QPainter;

namespace morvane {

// The drifting network behind the home page: every particle at its place at
// time t (wrapping round at the edges), a line between every two closer than
// 165 pixels, fainter with distance, and the dots with their halos.
struct ParticleNetworkPainter {
  std::vector<Particle> particles{};
  double t = 0;  // seconds

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const ParticleNetworkPainter& old) const { return t != old.t; }
  // The pixels paint() may touch: strips along the links and the dots with
  // their halos; a frame repaints only these of the last frame and the next.
  QRegion coverage(QSizeF size) const;

  static QPointF position(const Particle& particle, double t, QSizeF size);
  static constexpr double kLinkDistance = 165;
};

}  // namespace morvane
