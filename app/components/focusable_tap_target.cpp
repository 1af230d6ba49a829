/*
 * Makes a child view clickable, focusable and usable from the keyboard. Mouse and key handlers
 * both end in activate(), which runs onTap_. Focus handlers decide through setFocused() whether
 * the highlight shows, so the widget can hold the focus while isFocused() is false. paintEvent()
 * draws the highlight with FocusBorderPainter, whose glow stays off because its fields keep their
 * zero defaults.
 */
#include "app/components/focusable_tap_target.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/components/component_colours.h"
#include "app/components/components_accessibility.h"
#include "app/components/focus_border.h"
#include "toolkit/ui/controls/button_base.h"
#include "toolkit/ui/controls/state_layer.h"

namespace morvane {

FocusableTapTarget::FocusableTapTarget(QWidget* child, std::function<void()> onTap, bool autofocus,
                                       double borderRadius, QWidget* parent)
    : QWidget(parent),
      child_(child),
      onTap_(std::move(onTap)),
      autofocus_(autofocus),
      borderRadius_(borderRadius),
      highlight_(this, kFadeDuration) {
  installComponentsAccessibility();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  // Adding the child to the layout also makes it a child of this widget, which then deletes it.
  layout->addWidget(child_);
  // Taps on the child are the target's.
  child_->setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  // Qt gives a disabled widget neither focus nor mouse and key input, so without a callback
  // autofocus has no effect either.
  setEnabled(bool(onTap_));
}

void FocusableTapTarget::activate() {
  if (onTap_) onTap_();
}

void FocusableTapTarget::setFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  highlight_.animateTo(focused_ ? 1 : 0);
}

void FocusableTapTarget::focusInEvent(QFocusEvent* event) {
  // Switching to another window and back takes and returns the focus with this reason. Both focus
  // handlers skip it, so the highlight stays as it was: a ring from the Tab key remains, and a
  // target focused by a click does not gain one.
  if (event->reason() != Qt::ActiveWindowFocusReason) setFocused(toolkit::ui::showsFocusRing(event->reason()));
  QWidget::focusInEvent(event);
}

void FocusableTapTarget::focusOutEvent(QFocusEvent* event) {
  if (event->reason() != Qt::ActiveWindowFocusReason) setFocused(false);
  QWidget::focusOutEvent(event);
}

void FocusableTapTarget::keyPressEvent(QKeyEvent* event) {
  // Repeats go to the base class instead, so holding the key runs onTap_ once.
  if (toolkit::ui::isActivationKey(event->key()) && !event->isAutoRepeat()) {
    activate();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FocusableTapTarget::mousePressEvent(QMouseEvent* event) {
  // Pressing another button clears the flag, so a left press followed by a right press no longer
  // counts as a tap.
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void FocusableTapTarget::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that got the press, even when the pointer has left it. The
  // position check lets the user drag off to cancel.
  const bool tapped = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  // Runs last, so a callback that opens a dialog with its own event loop finds no press left over.
  if (tapped) activate();
}

void FocusableTapTarget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (autofocus_) {
    // Only the first show takes the focus; showing the target again later leaves it where it is.
    autofocus_ = false;
    setFocus(Qt::OtherFocusReason);
  }
}

void FocusableTapTarget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The box sits 3 - 2.5 = 0.5 inside the widget, so the border covers 0.5 to 3 and ends exactly
  // where the child begins. A border wider than kMargin would run under the child.
  const FocusBorderPainter border{.box = QRectF(rect()).adjusted(kMargin - kBorderWidth, kMargin - kBorderWidth,
                                                                  kBorderWidth - kMargin, kBorderWidth - kMargin),
                                  .radius = borderRadius_,
                                  .colour = component_colours::accent,
                                  .width = kBorderWidth,
                                  .shown = highlight_.value()};
  border.paint(painter);
}

}  // namespace morvane

#include "moc_focusable_tap_target.cpp"
