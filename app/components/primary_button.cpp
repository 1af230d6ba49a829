/*
 * Joins a callback, a loading flag and two animations into one button and hands their present
 * values to a painter at each repaint. fade_ runs between 0 and 1 and is turned into an opacity;
 * spinner_ gives the phase and runs only while loading. setOnPressed() decides whether the button
 * is enabled, but setLoading() leaves that alone, so the keyboard focus survives loading. Input is
 * therefore held off separately, in hitButton(), keyPressEvent() and press().
 */
#include "app/components/primary_button.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

#include "app/components/components_accessibility.h"
#include "app/components/primary_button_painter.h"
#include "toolkit/ui/animation/reduced_motion.h"
#include "toolkit/ui/controls/circular_progress_painter.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

// One turn of the toolkit's circular progress.
constexpr std::chrono::milliseconds kSpinnerCycle{5332};
constexpr double kContentPadding = 24;

// Falls back to 1 for a widget without a theme host.
double textScaleOf(const QWidget* widget) {
  const toolkit::ui::ThemeHost* host = toolkit::ui::ThemeHost::of(widget);
  return host ? host->textScale() : 1;
}

}  // namespace

PrimaryButton::PrimaryButton(const Options& options, QWidget* parent)
    : ButtonBase(parent),
      loading_(options.loading),
      icon_(options.icon),
      height_(options.height),
      fade_(this, kFadeDuration),
      spinner_(this, kSpinnerCycle) {
  installComponentsAccessibility();
  setText(options.label);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Set at once, not animated: a button created while loading starts out faded.
  fade_.setValue(loading_ ? 1 : 0);
  if (loading_) spinner_.repeat();
  setOnPressed(options.onPressed);
  connect(this, &QAbstractButton::clicked, this, &PrimaryButton::press);
}

void PrimaryButton::setOnPressed(std::function<void()> onPressed) {
  onPressed_ = std::move(onPressed);
  setEnabled(bool(onPressed_));
}

void PrimaryButton::setLoading(bool loading) {
  if (loading == loading_) return;
  loading_ = loading;
  // Drops a press still held when loading starts, so its release can't complete a click.
  setDown(false);
  fade_.animateTo(loading_ ? 1 : 0);
  if (loading_) {
    spinner_.repeat();
  } else {
    spinner_.stop();
  }
  // The event names the flags that changed, not their new values, so busy is set here when loading
  // ends too.
  QAccessible::State busy;
  busy.busy = true;
  QAccessibleStateChangeEvent change(this, busy);
  QAccessible::updateAccessibility(&change);
  update();
}

double PrimaryButton::shownOpacity() const {
  if (!onPressed_) return 1;
  // Halfway through the fade this gives 1 - 0.45 * 0.5 = 0.775.
  return 1 - (1 - kLoadingOpacity) * fade_.value();
}

QSize PrimaryButton::sizeHint() const {
  const QFontMetricsF metrics(PrimaryButtonPainter::labelFont(textScaleOf(this)));
  double width = metrics.horizontalAdvance(text()) + 2 * kContentPadding;
  if (!icon_.isNull()) width += PrimaryButtonPainter::kGlyphSize + 8;
  // A bar of 54 with 30 of shadow room makes the widget 84 high.
  return {int(std::ceil(width)), int(std::ceil(height_ + PrimaryButtonPainter::kShadowRoom))};
}

QSize PrimaryButton::minimumSizeHint() const { return {int(2 * kContentPadding), sizeHint().height()}; }

bool PrimaryButton::hitButton(const QPoint& position) const {
  // Only the shadow lies below the bar: at a height of 54, y 53 is a hit and 54 is not.
  return !loading_ && position.y() < height_ && ButtonBase::hitButton(position);
}

void PrimaryButton::keyPressEvent(QKeyEvent* event) {
  if (loading_ && toolkit::ui::isActivationKey(event->key())) {
    // Accepted so that the key doesn't travel on to a parent widget.
    event->accept();
    return;
  }
  ButtonBase::keyPressEvent(event);
}

void PrimaryButton::press() {
  // Checked again, as clicked can also come from a click() in code, which has no position for
  // hitButton() to judge.
  if (loading_ || !onPressed_) return;
  onPressed_();
}

void PrimaryButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const toolkit::ui::InteractionState state = interaction();
  // Loading holds back hover and press but not the focus ring, as the focus stays.
  const PrimaryButtonPainter button{
      .barHeight = height_,
      .label = text(),
      .glyph = icon_,
      .font = PrimaryButtonPainter::labelFont(textScaleOf(this)),
      .loading = loading_,
      .spinnerPhase = toolkit::ui::ReducedMotion::enabled() ? toolkit::ui::CircularProgressPainter::kStillPhase
                                                            : spinner_.value(),
      .opacity = shownOpacity(),
      .hovered = state.hovered && !loading_ ? 1.0 : 0.0,
      .pressed = state.pressed && !loading_,
      .focusRing = state.keyboardFocused,
      .direction = layoutDirection()};
  button.paint(painter, size());
}

}  // namespace morvane

#include "moc_primary_button.cpp"
