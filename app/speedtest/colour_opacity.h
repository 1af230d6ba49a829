#pragma once

#include <QColor>
#include <cmath>

namespace morvane {

// The colour at an opacity from 0 to 1, whatever alpha it had.
inline QColor colourAtOpacity(QColor colour, double opacity) {
  colour.setAlpha(int(std::lround(opacity * 255)));
  return colour;
}

}  // namespace morvane
