/*
 * Keeps the state of the dot row and turns it into widths and colours for PageDotsPainter.
 * setCurrent() stores the dots as they look now, changes the index and restarts the animation;
 * dots() then blends from that stored row to the settled one.
 */
#include "app/auth/page_dots.h"

#include <QPainter>
#include <algorithm>

#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/theme/lerp.h"

namespace morvane {

const QColor PageDots::kDim = QColor::fromRgbF(1, 1, 1, 0.24f);

PageDots::PageDots(std::vector<QColor> accents, QWidget* parent)
    : QWidget(parent), accents_(std::move(accents)), change_(this, kChangeDuration) {
  // Starts as a finished change, so the first paint shows the settled dots.
  change_.setValue(1);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  describe();
}

void PageDots::setCurrent(int index) {
  // The inner max keeps the upper bound at 0 when there are no accents; std::clamp needs low <=
  // high.
  index = std::clamp(index, 0, std::max(0, int(accents_.size()) - 1));
  if (index == current_) return;
  // Must come before current_ changes: it captures the row as drawn, so a change made during
  // another continues without a jump.
  from_ = dots();
  current_ = index;
  change_.setValue(0);
  change_.forward();
  describe();
  update();
}

PageDotsPainter::Dot PageDots::settled(int index, int current) const {
  if (index == current) return {kCurrentWidth, accents_[size_t(index)]};
  return {kDotWidth, kDim};
}

std::vector<PageDotsPainter::Dot> PageDots::dots() const {
  const double t = toolkit::ui::curves::easeInOut.transform(change_.value());
  std::vector<PageDotsPainter::Dot> dots;
  for (int index = 0; index < int(accents_.size()); ++index) {
    const PageDotsPainter::Dot to = settled(index, current_);
    if (t >= 1 || from_.size() != accents_.size()) {
      dots.push_back(to);
      continue;
    }
    const PageDotsPainter::Dot& from = from_[size_t(index)];
    dots.push_back({toolkit::ui::lerp(from.width, to.width, t), toolkit::ui::lerp(from.colour, to.colour, t)});
  }
  return dots;
}

void PageDots::describe() {
  setAccessibleName(QStringLiteral("Page %1 of %2").arg(current_ + 1).arg(accents_.size()));
}

QSize PageDots::sizeHint() const {
  // The max guards the unsigned subtraction for an empty list. Three pages give 24 + 2 * 8 + 2 * 8
  // = 56, so the hint is 58 by 24.
  const double gaps = PageDotsPainter::kGap * double(std::max<size_t>(accents_.size(), 1) - 1);
  const double width = kCurrentWidth + kDotWidth * double(std::max<size_t>(accents_.size(), 1) - 1) + gaps;
  return {int(width) + 2, int(PageDotsPainter::kHeight) + 16};
}

void PageDots::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PageDotsPainter(dots(), layoutDirection()).paint(painter, size());
}

}  // namespace morvane
