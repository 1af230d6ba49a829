/*
 * Lays pages out in a strip around one fractional position and moves that position by drag, key or
 * animation. The position is rest_ while nothing animates and a point on the curve between
 * animationFrom_ and animationTo_ otherwise; layoutPages() turns it into geometry and signals. An
 * event filter on the view and the widgets inside it sees the pointer before they do, so a press
 * reaches its widget as usual until the movement becomes a horizontal drag. On release, settle()
 * picks the page and hands over to animateToPage().
 */
#include "toolkit/ui/controls/page_view.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "toolkit/ui/theme/lerp.h"

namespace toolkit::ui {
namespace {

// A settle after a drag takes at most this long, less for a short way.
constexpr std::chrono::milliseconds kSettleDuration{300};
// Keeps a very short way from looking like a jump.
constexpr std::chrono::milliseconds kShortestSettle{120};

}  // namespace

void PageView::cancelPress(QWidget* target, const QMouseEvent& from) {
  // A release far outside the widget ends its press without a click.
  const QPointF outside(-1e6, -1e6);
  QMouseEvent release(QEvent::MouseButtonRelease, outside, target->mapToGlobal(outside),
                      Qt::LeftButton, Qt::NoButton, from.modifiers());
  release.setTimestamp(from.timestamp());
  // The target is watched too, so this release passes through handlePointer(). Without the flag it
  // would count as the end of the drag, settle the pages at once and never reach the target.
  cancellingPress_ = true;
  QApplication::sendEvent(target, &release);
  cancellingPress_ = false;
}

PageView::PageView(QWidget* parent) : QWidget(parent), animation_(this, kDefaultDuration) {
  watch(this);
  connect(&animation_, &AnimationController::frame, this, &PageView::layoutPages);
  connect(&animation_, &AnimationController::finished, this, [this] {
    rest_ = animationTo_;
    layoutPages();
  });
}

int PageView::addPage(QWidget* page) {
  pages_.push_back(page);
  // The page must be in pages_ before layoutPages() runs, which places it and shows it if it is in
  // view.
  page->setParent(this);  // watched from its ChildAdded on
  layoutPages();
  return count() - 1;
}

QWidget* PageView::page(int index) const {
  return index >= 0 && index < count() ? pages_[size_t(index)] : nullptr;
}

double PageView::position() const {
  if (!animation_.isAnimating()) return rest_;
  return lerp(animationFrom_, animationTo_, curve_.transform(animation_.value()));
}

int PageView::currentIndex() const {
  if (pages_.empty()) return -1;
  return std::clamp(int(std::lround(position())), 0, count() - 1);
}

bool PageView::isMoving() const { return pointer_.dragging || animation_.isAnimating(); }

double PageView::direction() const { return layoutDirection() == Qt::RightToLeft ? -1 : 1; }

void PageView::animateToPage(int index, std::chrono::milliseconds duration,
                             const CubicBezierCurve& curve) {
  if (pages_.empty()) return;
  index = std::clamp(index, 0, count() - 1);
  // Read before the animation fields change, so a call in the middle of a slide goes on from where
  // the pages stand.
  const double from = position();
  // Drops a drag in progress, so that later moves of the pointer don't pull against the slide.
  pointer_ = {};
  if (!isVisible() || from == index) {
    jumpToPage(index);
    return;
  }
  animationFrom_ = from;
  animationTo_ = index;
  rest_ = index;
  curve_ = curve;
  animation_.setValue(0);
  animation_.animateTo(1, duration);
  layoutPages();
}

void PageView::jumpToPage(int index) {
  if (pages_.empty()) return;
  stopAnimation();
  moveTo(std::clamp(index, 0, count() - 1));
}

void PageView::stopAnimation() {
  if (!animation_.isAnimating()) return;
  // Must come before stop(), after which position() reads rest_ and the pages would leap to the
  // slide's target.
  rest_ = position();
  animation_.stop();
}

void PageView::moveTo(double position) {
  rest_ = position;
  layoutPages();
}

// At position 0.5 in a view 300 wide, page 0 lies at -150 and page 1 at 150, both shown, while
// page 2 at 450 is hidden. At a whole position just one page is shown.
void PageView::layoutPages() {
  const double at = position();
  const int width = this->width();
  for (int index = 0; index < count(); ++index) {
    QWidget* page = pages_[size_t(index)];
    const double offset = (index - at) * width * direction();
    page->setGeometry(int(std::lround(offset)), 0, width, height());
    page->setVisible(std::abs(index - at) < 1);
  }
  reportPosition();
}

void PageView::reportPosition() {
  emit positionChanged(position());
  const int index = currentIndex();
  // reportedIndex_ starts at 0, so adding the first page emits no currentChanged; an empty view,
  // with index -1, emits none either.
  if (index != reportedIndex_ && index >= 0) {
    reportedIndex_ = index;
    emit currentChanged(index);
  }
}

QSize PageView::sizeHint() const {
  QSize hint(200, 200);
  for (QWidget* page : pages_) hint = hint.expandedTo(page->sizeHint());
  return hint;
}

// Covers the whole subtree, since each widget gets its own pointer events. Qt keeps one entry for
// a filter installed twice on the same object, so watching a widget again does no harm.
void PageView::watch(QObject* object) {
  object->installEventFilter(this);
  for (QObject* child : object->children()) {
    if (child->isWidgetType()) watch(child);
  }
}

bool PageView::event(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange) layoutPages();
  return QWidget::event(event);
}

bool PageView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ChildAdded) {
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (child->isWidgetType()) watch(child);
    // The filter only looks on; the parent still receives its ChildAdded event.
    return false;
  }
  if (!watched->isWidgetType()) return false;
  return handlePointer(static_cast<QWidget*>(watched), event);
}

// Returns true to keep an event from its widget, which happens just for the moves and the release
// of a drag.
bool PageView::handlePointer(QWidget* target, QEvent* event) {
  if (cancellingPress_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || pages_.empty()) return false;
      // An ignored press travels on to the parents: see it once.
      if (pointer_.tracking && pointer_.startTimestamp == mouse->timestamp() &&
          pointer_.start == mouse->globalPosition()) {
        return false;
      }
      // Halts a slide first, so that startPosition below is where the pages are seen to stand.
      stopAnimation();
      pointer_ = {.tracking = true,
                  .dragging = false,
                  .start = mouse->globalPosition(),
                  .startTimestamp = mouse->timestamp(),
                  .startPosition = position(),
                  .pressTarget = target};
      velocity_.reset();
      velocity_.add(mouse->timestamp(), mouse->globalPosition().x());
      return false;
    }
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (!pointer_.tracking || !(mouse->buttons() & Qt::LeftButton)) return false;
      const QPointF moved = mouse->globalPosition() - pointer_.start;
      if (!pointer_.dragging) {
        const double threshold = QApplication::startDragDistance();
        if (std::abs(moved.y()) > threshold && std::abs(moved.y()) > std::abs(moved.x())) {
          pointer_.tracking = false;  // a vertical gesture belongs to the page
          return false;
        }
        if (std::abs(moved.x()) <= threshold) return false;
        pointer_.dragging = true;
        // The widget already got the press, and from now on its moves and release are withheld, so
        // its press has to be ended here.
        if (pointer_.pressTarget && pointer_.pressTarget != this) {
          cancelPress(pointer_.pressTarget, *mouse);
        }
      }
      velocity_.add(mouse->timestamp(), mouse->globalPosition().x());
      // Dragging 150 pixels to the left in a view 300 wide goes 0.5 pages on; right to left the
      // sign flips. max() guards against a width of 0.
      const double pages = -moved.x() * direction() / std::max(1, width());
      moveTo(std::clamp(pointer_.startPosition + pages, 0.0, double(count() - 1)));
      return true;
    }
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || !pointer_.tracking) return false;
      const bool dragged = pointer_.dragging;
      // Adds the moment of release, so that a pointer held still before it counts as slow.
      if (dragged) velocity_.add(mouse->timestamp(), mouse->globalPosition().x());
      pointer_.tracking = false;
      pointer_.dragging = false;
      if (!dragged) return false;
      settle();
      return true;
    }
    default:
      return false;
  }
}

void PageView::settle() {
  const double pagesPerSecond =
      -velocity_.pixelsPerSecond() * direction() / std::max(1, width());
  const double from = position();
  const int target = settlePage(from, pagesPerSecond, count());
  const double share = std::min(1.0, std::abs(target - from));
  const auto duration = std::max(
      kShortestSettle, std::chrono::milliseconds(std::lround(kSettleDuration.count() * share)));
  animateToPage(target, duration, curves::easeOutCubic);
}

// Gets the keys that the focused widget inside ignores. Going past either end is harmless, as
// animateToPage() clamps the index.
void PageView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageDown:
      animateToPage(currentIndex() + 1);
      break;
    case Qt::Key_PageUp:
      animateToPage(currentIndex() - 1);
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void PageView::resizeEvent(QResizeEvent* event) {
  // Offsets are multiples of the width, so each page needs a new place as well as a new size.
  layoutPages();
  QWidget::resizeEvent(event);
}

}  // namespace toolkit::ui

#include "moc_page_view.cpp"
