#pragma once

#include <QColor>
#include <QString>
#include <chrono>

namespace toolkit::ui {

// A short message at the bottom of the root view.
struct SnackBar {
  QString text;
  // Invalid: the theme's snack bar colour.
  QColor background;
  std::chrono::milliseconds duration{4000};

  bool operator==(const SnackBar&) const = default;
};

}  // namespace toolkit::ui
