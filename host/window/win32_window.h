#pragma once

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <memory>

namespace morvane::host {

// A top-level window with the life of a native one: made by Create, gone
// after OnDestroy. Its widget's events and the private messages posted to
// MessageReceiver() all pass through HandleMessage.
class Win32Window {
 public:
  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // `size` in units of 96 DPI, placed by InitialWindowRect; `origin` only
  // when the screen cannot be read. Returns OnCreate's answer.
  bool Create(const QString& title, QPoint origin, QSize size);

  // The window's widget; null before Create and after OnDestroy.
  QWidget* GetHandle() const { return window_.get(); }
  // Makes `child` fill the window.
  void AttachView(QWidget* child);
  // When set, destroying the window ends the event loop with code 0.
  void SetQuitOnDestroy(bool quitOnDestroy) { quitOnDestroy_ = quitOnDestroy; }
  void Show();

 protected:
  virtual bool OnCreate();
  virtual void OnDestroy();
  // True when the event was handled and Qt's own handling must not run.
  virtual bool HandleMessage(QEvent& event);

  // Where the window's private messages go. It outlives the widget, so a
  // message may destroy the window while it is handled.
  QObject* MessageReceiver() const { return receiver_.get(); }

 private:
  class NativeWindow;
  class Receiver;

  std::unique_ptr<QObject> receiver_;
  std::unique_ptr<QWidget> window_;
  QPointer<QWidget> childView_;
  bool quitOnDestroy_ = false;
};

}  // namespace morvane::host
