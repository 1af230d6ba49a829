#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace toolkit::ui {

// Places a child widget from its parent's size, now and whenever the parent
// is resized or changes its layout direction: overlays follow the root view.
class ParentSizeFollower final : public QObject {
 public:
  using Placement = std::function<QRect(const QSize& parentSize)>;

  // Becomes a child of `widget`, which must have a parent.
  ParentSizeFollower(QWidget* widget, Placement place);

  void place();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* widget_;
  Placement place_;
};

}  // namespace toolkit::ui
