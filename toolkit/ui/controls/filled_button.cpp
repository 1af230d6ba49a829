/*
 * Draws a filled button that can swap its content for a spinner while busy. content() bundles
 * glyph, text and font for both sizeHint() and paintEvent(), so the measured and the painted
 * content agree. busy_ is the shared switch: setBusy() starts or stops the spinner, hitButton()
 * and keyPressEvent() turn input away, and paintEvent() picks what to draw. The size hint ignores
 * busy_, so the button keeps its size when the spinner appears.
 */
#include "toolkit/ui/controls/filled_button.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

#include "toolkit/ui/animation/reduced_motion.h"
#include "toolkit/ui/controls/circular_progress_painter.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {
namespace {

constexpr std::chrono::milliseconds kSpinnerCycle{5332};
constexpr double kButtonGlyphSize = 18;

}  // namespace

FilledButton::FilledButton(const QString& text, QWidget* parent)
    : ButtonBase(parent), spinner_(this, kSpinnerCycle) {
  setText(text);
  new ThemeFollower(this, [this] { followTheme(); });
}

void FilledButton::setGlyph(Glyph glyph) {
  glyph_ = glyph;
  // The glyph is part of the size hint, so layouts must ask for it again.
  updateGeometry();
  update();
}

void FilledButton::setColours(const QColor& background, const QColor& foreground) {
  background_ = background;
  foreground_ = foreground;
  update();
}

void FilledButton::setBusy(bool busy) {
  // Repeating the current state must not restart the spinner or announce a change that did not
  // happen.
  if (busy == busy_) return;
  busy_ = busy;
  if (busy_) {
    // Lifts a press already under way, so the button does not stay down behind the spinner.
    setDown(false);
    spinner_.setValue(0);
    spinner_.repeat();
  } else {
    spinner_.stop();
  }
  // The event names which states changed, not their new values, so busy is set here when the
  // button stops being busy too.
  QAccessible::State changed;
  changed.busy = true;
  QAccessibleStateChangeEvent event(this, changed);
  QAccessible::updateAccessibility(&event);
  update();
}

void FilledButton::setSpinnerSize(double size) {
  spinnerSize_ = size;
  update();
}

ButtonContent FilledButton::content(const QColor& colour) const {
  return {.glyph = glyph_,
          .glyphSize = kButtonGlyphSize,
          .text = text(),
          .font = themeOf(this).filledButton.text.font(),
          .colour = colour,
          .direction = layoutDirection()};
}

QSize FilledButton::sizeHint() const {
  const FilledButtonStyle& style = themeOf(this).filledButton;
  const ButtonContent shown = content(style.foreground);
  const double width = shown.width() + style.padding.left() + style.padding.right();
  const double height =
      std::max(style.minHeight, shown.textHeight() + style.padding.top() + style.padding.bottom());
  // Rounds up first because toSize() rounds to the nearest: a width of 87.2 would become 87 and
  // cut into the content.
  return QSizeF(std::ceil(width), std::ceil(height)).toSize();
}

QSize FilledButton::minimumSizeHint() const { return sizeHint(); }

bool FilledButton::hitButton(const QPoint& position) const {
  return !busy_ && ButtonBase::hitButton(position);
}

void FilledButton::keyPressEvent(QKeyEvent* event) {
  // Accepting the key keeps it from travelling on to a parent that might act on it. Other keys,
  // such as those that move the focus, still reach the base class.
  if (busy_ && isActivationKey(event->key())) {
    event->accept();
    return;
  }
  ButtonBase::keyPressEvent(event);
}

void FilledButton::followTheme() {
  const bool fullWidth = themeOf(this).filledButton.fullWidth;
  const QSizePolicy policy(fullWidth ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                           QSizePolicy::Fixed);
  if (policy != sizePolicy()) setSizePolicy(policy);
  // Needed even when the policy stays the same, since the font, padding and minimum height in the
  // size hint come from the theme as well.
  updateGeometry();
}

void FilledButton::paintEvent(QPaintEvent*) {
  const ThemeData& theme = themeOf(this);
  const FilledButtonStyle& style = theme.filledButton;
  const QRectF shape = rect();
  // Capped at half the height, where the ends become half circles: a radius of 100 on a 40 px
  // button is drawn as 20.
  const double radius = std::min(style.cornerRadius, shape.height() / 2);
  const QColor enabledForeground = foreground_.isValid() ? foreground_ : style.foreground;
  // Background and foreground fall back to the theme separately, so either may be set alone. A
  // disabled button ignores both custom colours here.
  const QColor background =
      isEnabled() ? (background_.isValid() ? background_ : style.background) : style.disabledBackground;
  const QColor foreground = isEnabled() ? enabledForeground : style.disabledForeground;

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(background);
  painter.drawRoundedRect(shape, radius, radius);
  paintStateLayer(painter, shape, radius, enabledForeground, interaction());

  if (busy_) {
    // The spinner keeps the enabled foreground: a busy button is often disabled too.
    CircularProgressPainter spinner{
        .value = std::nullopt,
        .phase = ReducedMotion::enabled() ? CircularProgressPainter::kStillPhase : spinner_.value(),
        .colour = enabledForeground,
        .strokeWidth = 2.2,
    };
    painter.save();
    // Moves the origin to the spinner's top left corner: for a 200 x 40 button and a 20 px spinner
    // that is (90, 10).
    painter.translate(shape.center() - QPointF(spinnerSize_ / 2, spinnerSize_ / 2));
    spinner.paint(painter, QSizeF(spinnerSize_, spinnerSize_));
    painter.restore();
  } else {
    content(foreground).paint(painter, shape.marginsRemoved(style.padding));
  }

  if (showsFocusRing()) paintFocusRing(painter, shape, radius, theme.colours.secondary);
}

}  // namespace toolkit::ui

#include "moc_filled_button.cpp"
