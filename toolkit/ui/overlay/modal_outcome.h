#pragma once

#include <QObject>

namespace toolkit::ui {

// What an awaiting coroutine waits on while a modal is open. It lives in the
// coroutine's frame, not in the widget tree, and ends from the event loop, so
// the coroutine never resumes inside a widget's event handler or destructor.
class ModalOutcome final : public QObject {
  Q_OBJECT

 public:
  // Emits ended() from the event loop, once.
  void end();

 signals:
  void ended();

 private:
  bool ending_ = false;
};

}  // namespace toolkit::ui
