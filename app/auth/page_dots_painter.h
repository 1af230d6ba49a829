#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>
#include <vector>

namespace morvane {

// A row of pill-shaped dots centred in the area, laid out from the reading
// direction's start.
class PageDotsPainter {
 public:
  struct Dot {
    double width;
    QColor colour;
    bool operator==(const Dot&) const = default;
  };

  static constexpr double kHeight = 8;
  static constexpr double kGap = 8;

  PageDotsPainter(std::vector<Dot> dots, Qt::LayoutDirection direction) : dots_(std::move(dots)), direction_(direction) {}

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const PageDotsPainter& old) const { return dots_ != old.dots_ || direction_ != old.direction_; }

  // The width the row takes.
  double rowWidth() const;

 private:
  std::vector<Dot> dots_;
  Qt::LayoutDirection direction_;
};

}  // namespace morvane
