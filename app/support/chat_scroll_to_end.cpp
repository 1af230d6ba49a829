/*
 * Animates a list's scroll bar from where it stands to its end. A call to start queues begin,
 * which settles pending layouts and reads both ends of the movement; each frame then runs step.
 */
#include "app/support/chat_scroll_to_end.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

#include "toolkit/ui/animation/cubic_bezier_curve.h"

namespace morvane {

ChatScrollToEnd::ChatScrollToEnd(QScrollArea* list) : list_(list), motion_(list->viewport(), kDuration) {
  connect(&motion_, &toolkit::ui::AnimationController::frame, this, &ChatScrollToEnd::step);
  connect(&motion_, &toolkit::ui::AnimationController::finished, this, &ChatScrollToEnd::step);
}

void ChatScrollToEnd::start() {
  // Queued, so the caller can finish adding widgets before anything is measured.
  QMetaObject::invokeMethod(this, &ChatScrollToEnd::begin, Qt::QueuedConnection);
}

void ChatScrollToEnd::begin() {
  if (!list_ || !list_->widget()) return;
  // What was added is measured before the end is known.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QScrollBar* bar = list_->verticalScrollBar();
  from_ = bar->value();
  to_ = bar->maximum();
  // Back to 0, so a repeated start runs the whole curve from the current position.
  motion_.setValue(0);
  motion_.forward();
}

void ChatScrollToEnd::step() {
  if (!list_) return;
  const double t = toolkit::ui::curves::easeOut.transform(motion_.value());
  // From 100 to 500, an eased t of 0.5 sets 300.
  list_->verticalScrollBar()->setValue(int(std::lround(from_ + (to_ - from_) * t)));
}

}  // namespace morvane

#include "moc_chat_scroll_to_end.cpp"
