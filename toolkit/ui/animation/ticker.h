#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "toolkit/ui/animation/frame_clock.h"

namespace toolkit::ui {

// A per-frame callback bound to a widget. While started, on every frame of
// the thread's FrameClock it calls onFrame (if any) and then repaints the
// widget, or leaves the repaint to onFrame (a widget that knows which of its
// pixels change). Frames come only while the widget is visible in an exposed window;
// the ticker follows the widget's show, hide and expose events by itself.
// Time keeps running while no frames come: elapsed() stays true to the clock.
class Ticker final : public QObject {
 public:
  using FrameCallback = std::function<void()>;
  enum class Repaint { Widget, ByCallback };

  explicit Ticker(QWidget* widget, FrameCallback onFrame = {}, Repaint repaint = Repaint::Widget);
  ~Ticker() override;
  Ticker(const Ticker&) = delete;
  Ticker& operator=(const Ticker&) = delete;

  void start();  // restarts elapsed() from zero
  void stop();
  bool isActive() const { return active_; }

  // Time since start(), on the clock (zero when never started).
  FrameClock::Time elapsed() const;

  // Whether the widget can be seen: visible, in a window that is exposed.
  bool isWidgetShown() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class FrameClock;
  void frame();
  void watchWindow();

  QPointer<QWidget> widget_;
  FrameCallback onFrame_;
  Repaint repaint_;
  QPointer<QObject> watchedWindow_;
  FrameClock& clock_;
  FrameClock::Time startedAt_{0};
  bool started_ = false;
  bool active_ = false;
};

}  // namespace toolkit::ui
