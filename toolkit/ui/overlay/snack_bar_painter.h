#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>

#include "toolkit/ui/theme/text_style.h"

class QPainter;

namespace toolkit::ui {

// A snack bar's panel: a rounded shape in its colour with the text wrapped
// inside it.
class SnackBarPainter {
 public:
  static constexpr double kHorizontalPadding = 16;
  static constexpr double kVerticalPadding = 14;

  SnackBarPainter(QString text, QColor background, TextStyle textStyle, double cornerRadius);

  // The height the panel needs at this width.
  double heightForWidth(double width) const;
  void paint(QPainter& painter, QSizeF size) const;

 private:
  QString text_;
  QColor background_;
  TextStyle textStyle_;
  double cornerRadius_;
};

}  // namespace toolkit::ui
