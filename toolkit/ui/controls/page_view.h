#pragma once

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <vector>

#include "toolkit/ui/animation/animation_controller.h"
#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/controls/page_drag.h"

namespace toolkit::ui {

// Pages side by side, one filling the view at a time. A horizontal mouse or
// touch drag anywhere on a page moves them with the pointer (a drag that
// starts on a button cancels its press), and on release they settle on the
// nearest page or, after a fling, the next one; PageUp and PageDown from
// anything inside go one page back or on; animateToPage() slides along a
// curve. Later pages lie towards the end edge: to the left in right-to-left
// layouts, where drags mirror too. Only the pages in view are shown.
class PageView : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDefaultDuration{300};

  explicit PageView(QWidget* parent = nullptr);

  // Takes ownership; returns the page's index.
  int addPage(QWidget* page);
  int count() const { return int(pages_.size()); }
  QWidget* page(int index) const;

  // In pages: 0 is the first page in view, 0.5 halfway to the second.
  double position() const;
  // The page nearest the position.
  int currentIndex() const;
  bool isMoving() const;

  void animateToPage(int index, std::chrono::milliseconds duration = kDefaultDuration,
                     const CubicBezierCurve& curve = curves::easeInOut);
  void jumpToPage(int index);

  QSize sizeHint() const override;

 signals:
  // On every frame while the pages move.
  void positionChanged(double position);
  // The page nearest the position changed (also halfway through a move).
  void currentChanged(int index);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void watch(QObject* object);
  bool handlePointer(QWidget* target, QEvent* event);
  void cancelPress(QWidget* target, const QMouseEvent& from);
  void settle();
  void moveTo(double position);
  void stopAnimation();
  void layoutPages();
  void reportPosition();
  // +1 when later pages lie to the right, -1 right to left.
  double direction() const;

  std::vector<QWidget*> pages_;
  double rest_ = 0;  // the position while no animation runs
  double animationFrom_ = 0;
  double animationTo_ = 0;
  CubicBezierCurve curve_ = curves::easeInOut;
  AnimationController animation_;
  int reportedIndex_ = 0;

  struct Pointer {
    bool tracking = false;
    bool dragging = false;
    QPointF start;  // global
    unsigned long startTimestamp = 0;
    double startPosition = 0;
    QPointer<QWidget> pressTarget;
  } pointer_;
  DragVelocity velocity_;
  bool cancellingPress_ = false;
};

}  // namespace toolkit::ui
