/*
 * Ends a modal's outcome once, through a queued call that emits ended() later.
 */
#include "toolkit/ui/overlay/modal_outcome.h"

namespace toolkit::ui {

void ModalOutcome::end() {
  if (ending_) return;
  ending_ = true;
  QMetaObject::invokeMethod(this, &ModalOutcome::ended, Qt::QueuedConnection);
}

}  // namespace toolkit::ui

#include "moc_modal_outcome.cpp"
