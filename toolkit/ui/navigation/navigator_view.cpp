/*
 * Turns each navigator change into two steps. Before the change, the focused control and a picture
 * of the view are saved; afterwards showTop() swaps the pages, starts the cover and moves the
 * focus. The saving must come first, because hiding the old page takes the focus from it.
 */
#include "toolkit/ui/navigation/navigator_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <utility>
#include <vector>

#include "toolkit/ui/navigation/page_transition_cover.h"

namespace toolkit::ui {
namespace {

bool takesTabFocus(const QWidget* widget) {
  return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled() &&
         widget->isVisible() && !widget->focusProxy();
}

}  // namespace

NavigatorView::NavigatorView(Navigator& navigator, QWidget* parent)
    : QWidget(parent), navigator_(navigator), cover_(new PageTransitionCover(this, kTransitionDuration)) {
  connect(&navigator_, &Navigator::aboutToChange, this, [this] {
    rememberFocus();
    pictureBefore();
  });
  connect(&navigator_, &Navigator::changed, this, &NavigatorView::showTop);
  // No aboutToChange was heard for this page, so before_ is null and it appears without a
  // transition.
  if (navigator_.top()) showTop(NavigationKind::Go);
}

NavigatorView::~NavigatorView() = default;

bool NavigatorView::isTransitioning() const { return cover_->isRunning(); }

void NavigatorView::keyPressEvent(QKeyEvent* event) {
  const bool back = event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back;
  // pop() comes last in the test, so other keys never reach it; when it returns false, the key
  // goes on to QWidget.
  if (back && event->modifiers() == Qt::NoModifier && navigator_.pop()) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void NavigatorView::resizeEvent(QResizeEvent*) {
  if (shownPage_) shownPage_->setGeometry(rect());
  cover_->setGeometry(rect());
}

void NavigatorView::rememberFocus() {
  QWidget* focused = QApplication::focusWidget();
  if (!shownPage_ || !shownPage_->isAncestorOf(focused)) return;
  // Dropping the old entry first keeps at most one per page.
  forget(shownPage_);
  focusInPage_.push_back({shownPage_, focused});
}

QPointer<QWidget> NavigatorView::forget(const QWidget* page) {
  QPointer<QWidget> focus;
  // Deleted pages drop out on the way.
  std::erase_if(focusInPage_, [&](const PageFocus& entry) {
    if (entry.page == page) focus = entry.focus;
    return !entry.page || entry.page == page;
  });
  return focus;
}

void NavigatorView::pictureBefore() {
  // The view as it looks now, an unfinished transition included.
  before_ = isVisible() && shownPage_ ? grab() : QPixmap();
}

void NavigatorView::showTop(NavigationKind kind) {
  QWidget* page = navigator_.top()->page();
  // setParent() hides the page and puts it above its siblings, hence the show() and the cover's
  // raise() below.
  if (page->parentWidget() != this) page->setParent(this);
  if (shownPage_ && shownPage_ != page) shownPage_->hide();
  shownPage_ = page;
  page->setGeometry(rect());
  page->show();
  cover_->raise();
  // Emptying before_ ensures that a picture serves one transition only.
  if (!before_.isNull()) cover_->run(std::exchange(before_, QPixmap()), page->grab(), kind);
  focusPage(page, kind);
}

void NavigatorView::focusPage(QWidget* page, NavigationKind kind) {
  if (!isVisible()) return;
  const QPointer<QWidget> remembered = forget(page);
  if (kind == NavigationKind::Pop && remembered && remembered->isVisible()) {
    remembered->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The focus chain is a ring that also runs through widgets outside the page, so those are
  // skipped and the walk ends back at the page.
  for (QWidget* widget = page->nextInFocusChain(); widget != page; widget = widget->nextInFocusChain()) {
    if (page->isAncestorOf(widget) && takesTabFocus(widget)) {
      widget->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  // With no control to take it, the page itself holds the focus, so unhandled keys still climb to
  // this view.
  page->setFocus(Qt::OtherFocusReason);
}

}  // namespace toolkit::ui

#include "moc_navigator_view.cpp"
