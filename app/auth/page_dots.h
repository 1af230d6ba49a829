#pragma once

#include <QColor>
#include <QWidget>
#include <chrono>
#include <vector>

#include "app/auth/page_dots_painter.h"
#include "toolkit/ui/animation/animation_controller.h"

namespace morvane {

// One dot per page under a pager: the current page's wide and in its accent
// colour, the others small and dim. A change of page moves both over 250 ms.
class PageDots final : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kChangeDuration{250};
  static constexpr double kDotWidth = 8;
  static constexpr double kCurrentWidth = 24;
  static const QColor kDim;

  // `accents`: each page's accent colour, in page order.
  explicit PageDots(std::vector<QColor> accents, QWidget* parent = nullptr);

  int current() const { return current_; }
  void setCurrent(int index);

  // The dots as they are drawn at this instant.
  std::vector<PageDotsPainter::Dot> dots() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PageDotsPainter::Dot settled(int index, int current) const;
  void describe();

  std::vector<QColor> accents_;
  int current_ = 0;
  // Where the dots were when the change began.
  std::vector<PageDotsPainter::Dot> from_;
  toolkit::ui::AnimationController change_;
};

}  // namespace morvane
