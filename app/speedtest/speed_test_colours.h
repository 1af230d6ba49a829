/*
 * Holds the speed test's palette and picks each phase's pair of gradient colours from it.
 */
#pragma once

#include <QColor>
#include <utility>

#include "app/speedtest/speed_test_phase.h"

namespace morvane::speed_colours {

inline const QColor cyan{0x22, 0xD3, 0xEE};
inline const QColor blue{0x3B, 0x82, 0xF6};
inline const QColor purple{0xA8, 0x55, 0xF7};
inline const QColor indigo{0x63, 0x66, 0xF1};
inline const QColor green{0x34, 0xD3, 0x99};
inline const QColor background{0x05, 0x07, 0x0D};

// References, not copies, so changing a palette colour changes its role as well.
inline const QColor& download = cyan;
inline const QColor& upload = purple;
inline const QColor& ping = green;

// The phase's two colours, first and second.
inline std::pair<QColor, QColor> ofPhase(SpeedTestPhase phase) {
  // Only upload has its own pair. Ping shares cyan and blue with the other phases, although its
  // role colour is green.
  if (phase == SpeedTestPhase::upload) return {purple, indigo};
  return {cyan, blue};
}

// White at that opacity.
inline QColor white(double opacity) {
  QColor colour(Qt::white);
  colour.setAlphaF(float(opacity));
  return colour;
}

}  // namespace morvane::speed_colours
