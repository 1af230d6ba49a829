/*
 * Wraps a child widget as a card that takes focus and is pressed with keys. Focus events go
 * through setFocused(), which animates the highlight, and paintEvent() passes the animated value
 * to FocusBorderPainter as the strength of border and glow. keyPressEvent() tries the select keys
 * first, then the arrows, and leaves other keys to the parent.
 */
#include "app/components/focusable_card.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/components/components_accessibility.h"
#include "app/components/focus_border.h"
#include "toolkit/ui/focus/directional_focus.h"
#include "toolkit/ui/focus/focus_direction.h"

namespace morvane {
namespace {

const QColor kFocusViolet = QColor::fromRgb(0x6C63FF);
constexpr double kGlowBlur = 20;
constexpr double kGlowSpread = 2;
constexpr double kFocusGlowOpacity = 0.4;

bool isSelectKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select; }

}  // namespace

FocusableCard::FocusableCard(QWidget* child, std::function<void()> onSelect, bool autofocus, QWidget* parent)
    : QWidget(parent),
      child_(child),
      onSelect_(std::move(onSelect)),
      autofocus_(autofocus),
      highlight_(this, kFadeDuration) {
  installComponentsAccessibility();
  auto* layout = new QVBoxLayout(this);
  // The border takes its width inside the glow's room; the child sits within it.
  const int inset = kGlowRoom + int(kBorderWidth);
  // That is 24 + 3 = 27 on each side, so a child of 200 by 100 needs a card of 254 by 154.
  layout->setContentsMargins(inset, inset, inset, inset);
  layout->addWidget(child_);
  setFocusPolicy(Qt::StrongFocus);
}

void FocusableCard::activate() {
  if (onSelect_) onSelect_();
}

void FocusableCard::setFocused(bool focused) {
  // Stops here when nothing changed, so that a repeated focus event does not start the fade again.
  if (focused == focused_) return;
  focused_ = focused;
  highlight_.animateTo(focused_ ? 1 : 0);
}

void FocusableCard::focusInEvent(QFocusEvent* event) {
  // Unlike FocusableTapTarget, the card does not look at the focus reason: a click highlights it
  // just as a key does.
  setFocused(true);
  QWidget::focusInEvent(event);
}

void FocusableCard::focusOutEvent(QFocusEvent* event) {
  setFocused(false);
  QWidget::focusOutEvent(event);
}

void FocusableCard::keyPressEvent(QKeyEvent* event) {
  if (isSelectKey(event->key())) {
    // Holding the key sends repeats; without this branch onSelect_ would run for each of them.
    if (event->isAutoRepeat()) {
      setFocus(Qt::OtherFocusReason);
      event->ignore();
      return;
    }
    activate();
    event->accept();
    return;
  }
  if (const auto direction = toolkit::ui::focusDirectionOf(*event)) {
    toolkit::ui::moveFocusInDirection(window(), this, *direction);
    // Accepted whatever the move did, so an arrow pressed at the edge does not go on to a parent
    // such as a scroll area.
    event->accept();
    return;
  }
  event->ignore();
}

void FocusableCard::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (autofocus_) {
    // Cleared at the first show, so that hiding and showing the card later does not pull the focus
    // back to it.
    autofocus_ = false;
    setFocus(Qt::OtherFocusReason);
  }
}

void FocusableCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // FocusBorderPainter draws the border inside its box, so growing the child's box by 3 puts the
  // border right round the child without covering it. With the child at 27, the box starts at 24,
  // which leaves the glow its room.
  const FocusBorderPainter border{.box = QRectF(child_->geometry()).adjusted(-kBorderWidth, -kBorderWidth, kBorderWidth, kBorderWidth),
                                  .radius = kRadius,
                                  .colour = kFocusViolet,
                                  .width = kBorderWidth,
                                  .glowBlur = kGlowBlur,
                                  .glowSpread = kGlowSpread,
                                  .glowOpacity = kFocusGlowOpacity,
                                  .shown = highlight_.value()};
  border.paint(painter);
}

}  // namespace morvane

#include "moc_focusable_card.cpp"
