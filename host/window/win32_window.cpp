/*
 * Pairs a top-level Qt widget with a separate message object; events of both go to HandleMessage
 * first and to Qt only if it returns false. Create places the widget before calling OnCreate, so
 * an override can already use the handle. OnDestroy deletes the widget, while the message object
 * stays until the Win32Window goes.
 */
#include "host/window/win32_window.h"

#include <QCoreApplication>
#include <QScreen>
#include <optional>

#include "host/window/app_icon.h"
#include "host/window/window_geometry.h"

namespace morvane::host {

class Win32Window::NativeWindow final : public QWidget {
 public:
  explicit NativeWindow(Win32Window& owner) : owner_(owner) {}

 protected:
  bool event(QEvent* event) override {
    return owner_.HandleMessage(*event) || QWidget::event(event);
  }

 private:
  Win32Window& owner_;
};

class Win32Window::Receiver final : public QObject {
 public:
  explicit Receiver(Win32Window& owner) : owner_(owner) {}

 protected:
  bool event(QEvent* event) override {
    return owner_.HandleMessage(*event) || QObject::event(event);
  }

 private:
  Win32Window& owner_;
};

Win32Window::Win32Window() : receiver_(std::make_unique<Receiver>(*this)) {}

// Only OnDestroy ends the event loop: by the time the object goes, the loop
// is over, and a quit request now would end the next loop at its start.
Win32Window::~Win32Window() { window_.reset(); }

bool Win32Window::Create(const QString& title, QPoint origin, QSize size) {
  window_ = std::make_unique<NativeWindow>(*this);
  window_->setWindowTitle(title);
  window_->setWindowIcon(LoadAppIcon());

  // Qt's device-independent pixels are the 96-DPI units; Qt scales them to
  // the screen itself.
  std::optional<PixelRect> workArea;
  // Without a screen workArea stays empty, and InitialWindowRect falls back to `origin`.
  if (const QScreen* screen = window_->screen()) {
    const QRect available = screen->availableGeometry();
    workArea = PixelRect{available.x(), available.y(), available.width(), available.height()};
  }
  const PixelRect placed = InitialWindowRect({size.width(), size.height()},
                                             {origin.x(), origin.y()}, kUnitDpi, workArea);
  window_->setGeometry(placed.x, placed.y, placed.width, placed.height);
  const PixelSize minimum = MinimumTrackingSize(kUnitDpi);
  window_->setMinimumSize(minimum.width, minimum.height);
  return OnCreate();
}

void Win32Window::AttachView(QWidget* child) {
  childView_ = child;
  // The window's widget now owns the child and deletes it along with itself. Reparenting also
  // hides a widget, so show() below is needed.
  child->setParent(window_.get());
  child->setGeometry(window_->rect());
  child->show();
}

void Win32Window::Show() {
  if (window_) window_->show();
}

bool Win32Window::OnCreate() { return true; }

void Win32Window::OnDestroy() {
  // A repeated call, or one before Create, must not ask the event loop to quit.
  if (!window_) return;
  window_.reset();
  if (quitOnDestroy_) QCoreApplication::exit(0);
}

bool Win32Window::HandleMessage(QEvent& event) {
  // window_ is already null while reset() deletes the widget, and childView_ clears itself when
  // the child dies, so a resize at such a moment is skipped. Returning false lets Qt process the
  // resize too.
  if (event.type() == QEvent::Resize && childView_ && window_)
    childView_->setGeometry(window_->rect());
  return false;
}

}  // namespace morvane::host
