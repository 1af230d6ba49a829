#pragma once

#include <QRectF>
#include <QSizeF>
#include <vector>

namespace toolkit::ui {

// The geometry of a row of equal tabs across a width, the first at the start
// edge (the right one in right-to-left layouts), and of the indicator under a
// tab's label, also between two tabs while it moves.
class TabStrip {
 public:
  static constexpr double kIndicatorThickness = 3;
  static constexpr double kMinimumIndicatorWidth = 24;

  // labelWidths: one per tab.
  TabStrip(std::vector<double> labelWidths, QSizeF size, bool rightToLeft);

  int count() const { return int(labelWidths_.size()); }
  QRectF tabRect(int index) const;
  // -1 outside every tab.
  int tabAt(QPointF point) const;
  // position: a tab index, or between two while the indicator moves.
  QRectF indicatorRect(double position) const;

 private:
  QRectF indicatorUnder(int index) const;

  std::vector<double> labelWidths_;
  QSizeF size_;
  bool rightToLeft_;
};

}  // namespace toolkit::ui
