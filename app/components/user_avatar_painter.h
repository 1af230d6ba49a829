#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <QString>

namespace morvane {

// The avatar: the logo picture when there is one, else a circle with a
// left-to-right gradient from colour to its shade and the initials centred
// in white; in the light theme on the dark disc (no glow).
struct UserAvatarPainter {
  static constexpr double kInitialsFraction = 0.36;

  QImage image;
  QString initials;
  QColor colour;
  bool onDisc = false;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const UserAvatarPainter& old) const { return !(*this == old); }
  bool operator==(const UserAvatarPainter&) const = default;
};

}  // namespace morvane
