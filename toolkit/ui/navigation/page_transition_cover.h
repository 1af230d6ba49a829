#pragma once

#include <QPixmap>
#include <QWidget>

#include "toolkit/ui/animation/animation_controller.h"
#include "toolkit/ui/navigation/navigator.h"

namespace toolkit::ui {

// Draws a page change over the navigator's pages while it runs, and lets
// clicks through to the new page below.
class PageTransitionCover final : public QWidget {
 public:
  PageTransitionCover(QWidget* parent, std::chrono::milliseconds duration);

  void run(QPixmap from, QPixmap to, NavigationKind kind);
  bool isRunning() const { return isVisible(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void end();

  AnimationController progress_;
  QPixmap from_;
  QPixmap to_;
  NavigationKind kind_ = NavigationKind::Go;
};

}  // namespace toolkit::ui
