#pragma once

#include <QColor>

namespace toolkit::ui {

// The colour with its alpha replaced by `alpha`, from 0 to 1.
inline QColor withAlpha(QColor colour, double alpha) {
  colour.setAlphaF(float(alpha));
  return colour;
}

}  // namespace toolkit::ui
