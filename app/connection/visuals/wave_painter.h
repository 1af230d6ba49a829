#pragma once

#include <QPainterPath>
#include <QSizeF>

class QPainter;

namespace morvane {

// The traffic wave of the figures card: a green line of two sines over a
// fading fill, taller and denser as the amplitude (the download rate) grows.
struct WavePainter {
  double phase = 0;      // 0..1, one loop of the wave
  double amplitude = 0;  // 0..1

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const WavePainter& old) const { return phase != old.phase || amplitude != old.amplitude; }

  // The main amplitude in pixels and the number of waves across the strip.
  double mainAmplitude(double height) const;
  double cycles() const;
  // The line's path through points 2 pixels apart.
  QPainterPath line(QSizeF size) const;
};

}  // namespace morvane
