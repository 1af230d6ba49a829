#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <memory>

#include "toolkit/ui/animation/animation_controller.h"
#include "toolkit/ui/l10n/toolkit_l10n.h"
#include "toolkit/ui/overlay/modal_outcome.h"

namespace toolkit::ui {

// A modal over the whole root view: a scrim that takes every click below it,
// and a surface that holds the caller's content. It takes the focus when it
// opens, keeps Tab inside, and gives the focus back when it closes. A tap on
// the scrim or Escape closes it when it is dismissible. It enters and leaves
// animated and deletes itself once it has left.
class ModalLayer : public QWidget {
  Q_OBJECT

 public:
  struct Settings {
    bool dismissible = true;
    // Empty: the kind's name, in the language shown (and following it).
    QString accessibleName;
    std::chrono::milliseconds duration{200};
    QString (ToolkitL10n::*kindName)() const = &ToolkitL10n::dialog;
  };

  ~ModalLayer() override;

  bool isClosing() const { return closing_; }
  QWidget* surface() const { return surface_; }

  // Gives the focus back, ends the outcome and leaves. Repeating it does nothing.
  void close();

  // Ended from the event loop at close(), or when the layer goes while still open.
  void setOutcome(ModalOutcome* outcome);

  // The topmost modal over `root` that is not closing, or null.
  static ModalLayer* topmost(QWidget* root);

 protected:
  ModalLayer(QWidget* anchor, Settings settings);

  // Shows the layer with `surface` (taken over) and starts the entrance.
  void open(std::unique_ptr<QWidget> surface);

  // Where the surface lies at `t` of the entrance (0: out, 1: in place).
  virtual QRect surfaceGeometry(double t) const = 0;
  // Places the surface at `t`: on every frame of the entrance and the exit,
  // and when the layer's size or direction changes.
  virtual void showEntrance(double t);
  // The entrance's progress on its curve.
  double entrance() const;

  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void placeSurface();
  QString shownName() const;
  void onFrame();
  void onFinished();
  void focusFirst();
  bool isOnScrim(const QPointF& point) const;

  Settings settings_;
  AnimationController controller_;
  QWidget* surface_ = nullptr;
  QPointer<QWidget> previousFocus_;
  QPointer<ModalOutcome> outcome_;
  bool pressedOnScrim_ = false;
  bool closing_ = false;
};

}  // namespace toolkit::ui
