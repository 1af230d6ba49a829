#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

#include "app/theme/app_colors.h"
#include "toolkit/ui/theme/theme_data.h"

namespace morvane {

// One text of the theme per role of the type scale: the role's name and
// size, then a sample in the role's style. Aligned to the leading edge of
// the painter's layout direction (set it: a painter does not take it from
// the widget).
struct TextRolesSpecimen {
  toolkit::ui::TextRoles roles;
  AppColors colours;
  QString title;
  QString sample;

  void paint(QPainter& painter, QSizeF size) const;
};

// The colours of a theme as swatches in two columns: the app's colour set,
// then the theme's own colours; a colour with an "on" colour shows a sample
// in it. Mirrored right to left.
struct ColourSpecimen {
  struct Swatch {
    QString name;
    QColor colour;
    std::optional<QColor> onColour;
  };

  toolkit::ui::ThemeData theme;
  QString title;

  // The app's eight colours first, then the theme's.
  static std::vector<Swatch> swatches(const toolkit::ui::ThemeData& theme);
  // Where the swatch of the index-th colour is painted.
  static QRectF swatchRect(int index, QSizeF size, Qt::LayoutDirection direction);

  void paint(QPainter& painter, QSizeF size) const;
};

}  // namespace morvane
