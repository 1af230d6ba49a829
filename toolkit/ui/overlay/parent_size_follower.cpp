/*
 * Ties a child widget's geometry to its parent's size through an event filter on the parent.
 */
#include "toolkit/ui/overlay/parent_size_follower.h"

#include <QEvent>
#include <QWidget>
#include <utility>

namespace toolkit::ui {

ParentSizeFollower::ParentSizeFollower(QWidget* widget, Placement place)
    : QObject(widget), widget_(widget), place_(std::move(place)) {
  widget->parentWidget()->installEventFilter(this);
  this->place();
}

void ParentSizeFollower::place() { widget_->setGeometry(place_(widget_->parentWidget()->size())); }

bool ParentSizeFollower::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget_->parentWidget() &&
      (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange)) {
    place();
  }
  // The event is not consumed, because the parent still has to handle its own resize or direction
  // change.
  return false;
}

}  // namespace toolkit::ui
