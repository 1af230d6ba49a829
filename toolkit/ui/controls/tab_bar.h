#pragma once

#include <QStringList>
#include <QWidget>

#include "toolkit/ui/animation/animation_controller.h"
#include "toolkit/ui/controls/state_layer.h"
#include "toolkit/ui/controls/tab_strip.h"

namespace toolkit::ui {

// Material 3's primary tab bar: equal tabs with text labels, the selected one
// in the primary colour over an indicator that slides to it. One stop in the
// focus chain: the left and right arrow keys (as they point on screen, also
// right to left), Home and End choose a tab; past the last tab on a side, and
// up or down, an arrow moves the focus on to the nearest control that way (it
// keeps its arrows from the application's directional focus); a click
// chooses the tab under it. Accessible as a page tab list whose children are page tabs named by
// their labels, the current one selected.
class TabBar : public QWidget {
  Q_OBJECT

 public:
  explicit TabBar(QWidget* parent = nullptr);

  void setTabs(const QStringList& labels);
  QStringList tabs() const { return labels_; }
  int count() const { return int(labels_.size()); }

  int currentIndex() const { return current_; }
  // Selects a tab; the indicator slides there while the bar is on screen.
  void setCurrentIndex(int index);
  // Selects a tab as if the user chose it: also emits tabActivated.
  void chooseTab(int index);

  // Where the indicator stands, in tabs; a page view sets it on every frame
  // while it moves, so the indicator follows a drag.
  double indicatorPosition() const;
  void setIndicatorPosition(double position);

  QRect tabRect(int index) const;
  int tabAt(const QPoint& point) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The current tab changed, by the user or by setCurrentIndex.
  void currentChanged(int index);
  // The user chose a tab (click, keys, an assistive tool).
  void tabActivated(int index);

 protected:
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  TabStrip strip() const;
  void announceCurrent();

  QStringList labels_;
  int current_ = -1;
  int pressed_ = -1;
  int hovered_ = -1;
  bool keyboardFocus_ = false;
  double indicatorFrom_ = 0;
  double indicatorTo_ = 0;
  AnimationController indicator_;
};

}  // namespace toolkit::ui
