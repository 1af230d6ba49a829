#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace morvane {

// The connect button's ring, centred on its canvas (312 x 312, and 19 more on
// every side for the outer ripples): the track, the bar that
// fills to the progress with its glow and head, and while connected the
// ticks chasing the spin, the orbiting sparks and the comet; the ripples, the
// busy arc, the inner glow and the inner ring. Never mirrored.
struct ConnectRingPainter {
  double progress = 0;  // eased, 0..1 of the 260-degree track
  double ripple = 0;
  double spin = 0;
  double orbit = 0;
  QColor colour{};
  QColor trackColour{};
  bool busy = false;
  bool connected = false;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const ConnectRingPainter& old) const;

  static constexpr double kTrackStartDegrees = 140;
  static constexpr double kTrackSweepDegrees = 260;
  static constexpr double kRadius = 120;
  static constexpr int kTicks = 48;
  static constexpr double kLitTickReach = 1.2;  // radians behind the head
  static constexpr int kSparks = 10;
};

}  // namespace morvane
