/*
 * Ties a widget to the thread's frame clock. Event filters on the widget and its native window
 * make the clock reconsider its timer when either is shown, hidden or exposed, and the clock calls
 * frame() back.
 */
#include "toolkit/ui/animation/ticker.h"

#include <QEvent>
#include <QWindow>

namespace toolkit::ui {

Ticker::Ticker(QWidget* widget, FrameCallback onFrame, Repaint repaint)
    : widget_(widget), onFrame_(std::move(onFrame)), repaint_(repaint), clock_(FrameClock::forCurrentThread()) {
  clock_.attach(this);
  widget->installEventFilter(this);
  watchWindow();
}

Ticker::~Ticker() { clock_.detach(this); }

void Ticker::start() {
  startedAt_ = clock_.now();
  // Stays true after stop(), so elapsed() goes on counting from the last start.
  started_ = true;
  active_ = true;
  clock_.reconsider();
}

void Ticker::stop() {
  if (!active_) return;
  active_ = false;
  clock_.reconsider();
}

FrameClock::Time Ticker::elapsed() const {
  return started_ ? clock_.now() - startedAt_ : FrameClock::Time{0};
}

bool Ticker::isWidgetShown() const {
  if (!widget_ || !widget_->isVisible()) return false;
  const QWindow* window = widget_->window()->windowHandle();
  return window && window->isExposed();
}

bool Ticker::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::ParentChange:
      // The window's events arrive here too, but the widget's own are what can bring a new native
      // window.
      if (watched == widget_) watchWindow();
      [[fallthrough]];
    case QEvent::Hide:
    case QEvent::Expose:
      clock_.reconsider();
      break;
    default:
      break;
  }
  return false;
}

void Ticker::frame() {
  // The callback may end the ticker's owner, and with it the ticker.
  const QPointer<Ticker> alive(this);
  if (onFrame_) onFrame_();
  if (alive && widget_ && repaint_ == Repaint::Widget) widget_->update();
}

// A widget has no native window until one is created, and reparenting can give it another. The
// filter moves along, so expose events come from the current one.
void Ticker::watchWindow() {
  QObject* window = widget_ ? widget_->window()->windowHandle() : nullptr;
  if (window == watchedWindow_) return;
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  watchedWindow_ = window;
  if (window) window->installEventFilter(this);
}

}  // namespace toolkit::ui
