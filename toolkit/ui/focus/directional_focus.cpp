#include "toolkit/ui/focus/directional_focus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <memory>

#include "toolkit/ui/focus/focus_candidates.h"
#include "toolkit/ui/focus/text_editor_keys.h"

namespace toolkit::ui {
namespace {

constexpr char kOptedOutProperty[] = "toolkitDirectionalFocusOptedOut";

// With nothing focused, a move starts from the window's side opposite its
// direction, so the first key lands on the control nearest to that side.
QRectF entryEdge(const QWidget* window, FocusDirection direction) {
  const QRectF all(QPointF(0, 0), QSizeF(window->size()));
  switch (direction) {
    case FocusDirection::Right:
      return QRectF(all.left(), all.top(), 0, all.height());
    case FocusDirection::Left:
      return QRectF(all.right(), all.top(), 0, all.height());
    case FocusDirection::Down:
      return QRectF(all.left(), all.top(), all.width(), 0);
    case FocusDirection::Up:
      return QRectF(all.left(), all.bottom(), all.width(), 0);
  }
  return all;
}

void scrollIntoView(QWidget* target) {
  for (QWidget* up = target->parentWidget(); up; up = up->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(up)) area->ensureWidgetVisible(target);
    if (up->isWindow()) break;
  }
}

}  // namespace

DirectionalFocus::DirectionalFocus(QObject* parent) : QObject(parent) {}

DirectionalFocus* DirectionalFocus::install(QApplication& application) {
  if (auto* existing = application.findChild<DirectionalFocus*>(QString(), Qt::FindDirectChildrenOnly)) {
    return existing;
  }
  auto* filter = new DirectionalFocus(&application);
  application.installEventFilter(filter);
  return filter;
}

void DirectionalFocus::setOptedOut(QWidget* widget, bool optedOut) {
  widget->setProperty(kOptedOutProperty, optedOut);
}

bool DirectionalFocus::isOptedOut(const QWidget* widget) {
  for (const QWidget* up = widget; up; up = up->parentWidget()) {
    if (up->property(kOptedOutProperty).toBool()) return true;
    if (up->isWindow()) break;
  }
  return false;
}

bool DirectionalFocus::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || forwarding_ || !watched->isWidgetType()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const auto direction = focusDirectionOf(*key);
  if (!direction) return false;
  return handleArrow(static_cast<QWidget*>(watched), key, *direction);
}

bool DirectionalFocus::handleArrow(QWidget* receiver, QKeyEvent* event, FocusDirection direction) {
  QWidget* focus = QApplication::focusWidget();
  // Only the first delivery counts: to the focused widget, or to the window
  // when nothing in it has focus. An ignored key travelling up to the
  // parents is theirs.
  if (focus ? receiver != focus : !receiver->isWindow()) return false;
  if (focus && isOptedOut(focus)) return false;
  if (focus && isHorizontal(direction) && qobject_cast<QLineEdit*>(focus)) {
    if (lineEditTakes(focus, *event)) return true;
  } else if (focus && multiLineCursorCanMove(focus, direction)) {
    return false;
  }
  moveFocusInDirection(receiver->window(), focus, direction);
  return true;
}

// A line edit's cursor motion depends on its text's direction and bidi runs:
// the edit itself is asked, by giving it the key and looking whether its
// cursor or selection moved.
bool DirectionalFocus::lineEditTakes(QWidget* focus, const QKeyEvent& event) {
  QPointer<QLineEdit> edit = static_cast<QLineEdit*>(focus);
  const LineEditCaret before = LineEditCaret::of(*edit);
  const std::unique_ptr<QEvent> copy(event.clone());
  {
    const QScopedValueRollback<bool> forwarding(forwarding_, true);
    QCoreApplication::sendEvent(edit, copy.get());
  }
  return !edit || LineEditCaret::of(*edit) != before;
}

bool moveFocusInDirection(QWidget* window, QWidget* from, FocusDirection direction) {
  const QRectF origin = from ? rectInWindow(from) : entryEdge(window, direction);
  QWidget* target = nearestFocusCandidate(window, from, origin, direction);
  if (!target) return false;
  target->setFocus(Qt::TabFocusReason);
  scrollIntoView(target);
  return true;
}

}  // namespace toolkit::ui

#include "moc_directional_focus.cpp"
