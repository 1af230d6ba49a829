#pragma once

#include <QObject>
#include <QPointer>

#include "toolkit/ui/animation/animation_controller.h"

class QScrollArea;

namespace morvane {

// Brings the end of a scrolling list into view: after the list has laid out
// what was just added, its scroll bar moves to its largest value over
// 250 ms, easing out (at once under reduced motion). Its animation lives on
// the list's viewport: destroy this before the list.
class ChatScrollToEnd final : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDuration{250};

  explicit ChatScrollToEnd(QScrollArea* list);

  void start();
  bool isRunning() const { return motion_.isAnimating(); }

 private:
  void begin();
  void step();

  QPointer<QScrollArea> list_;
  toolkit::ui::AnimationController motion_;
  int from_ = 0;
  int to_ = 0;
};

}  // namespace morvane
