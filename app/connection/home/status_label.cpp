/*
 * Draws one status text and animates the change to the next. setText keeps the outgoing text and
 * colour and restarts a controller that runs from 0 to 1; its frames repaint the widget.
 * paintEvent derives both opacities and offsets from the controller's value, so no other animation
 * state is kept.
 */
#include "app/connection/home/status_label.h"

#include <QPainter>
#include <cmath>

#include "app/connection/home/home_text.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

constexpr double kStatusTextSize = 28;
constexpr double kGlowRoom = 12;

}  // namespace

StatusLabel::StatusLabel(QWidget* parent) : QWidget(parent), crossOver_(this, kCrossOver) {
  // The run starts out finished: the first text begins no cross-over, and at 0 it would be drawn
  // fully transparent.
  crossOver_.setValue(1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(&crossOver_, &toolkit::ui::AnimationController::frame, this, qOverload<>(&QWidget::update));
}

void StatusLabel::setText(const QString& text, const QColor& colour) {
  if (text == text_ && colour == colour_) return;
  // The first text, or a new colour for the same text, is shown at once without a cross-over.
  if (text != text_ && !text_.isEmpty()) {
    leaving_ = text_;
    leavingColour_ = colour_;
    crossOver_.setValue(0);
    crossOver_.forward();
  }
  text_ = text;
  colour_ = colour;
  setAccessibleName(text);
  update();
}

QFont StatusLabel::font() const {
  QFont font = homeFont(this, toolkit::ui::fonts::inter, kStatusTextSize, 800);
  // Spaced letters would break the joins of a cursive script.
  if (!text_.isRightToLeft()) font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  return font;
}

QSize StatusLabel::sizeHint() const {
  const QFontMetricsF metrics(font());
  return {int(std::ceil(metrics.horizontalAdvance(text_))) + 2 * int(kGlowRoom),
          int(std::ceil(metrics.height())) + 2 * int(kGlowRoom)};
}

void StatusLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFont shownFont = font();
  const QRectF box(rect());
  const double t = crossOver_.value();
  // With a height of 40 the shift is 12: at t = 0.25 the old text is 3 lower at opacity 0.75, the
  // new one 9 lower at 0.25.
  const double shift = kShift * QFontMetricsF(shownFont).height();
  if (t < 1 && !leaving_.isEmpty()) {
    painter.setOpacity(1 - t);
    paintGlowingText(painter, box.translated(0, t * shift), leaving_, shownFont, leavingColour_);
  }
  painter.setOpacity(t);
  paintGlowingText(painter, box.translated(0, (1 - t) * shift), text_, shownFont, colour_);
}

}  // namespace morvane

#include "moc_status_label.cpp"
