/*
 * Draws a round button in the colour and state last given to setLook. setLook stores that look,
 * shows or hides the spinner child and starts or stops the pulse. While the pulse runs, each of
 * its frames asks for a repaint, and paintEvent reads the pulse's value at that moment.
 */
#include "app/connection/tv/power_button.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "app/connection/tv/tv_glyphs.h"
#include "toolkit/ui/controls/circular_progress.h"

namespace morvane {
namespace {

constexpr double kCircle = 220;
constexpr double kPulseGrowth = 60;
constexpr double kSpinner = 80;

QColor withAlpha(QColor colour, double alpha) {
  // Clamped because QColor takes an alpha only between 0 and 1.
  colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
  return colour;
}

}  // namespace

PowerButton::PowerButton(QWidget* parent)
    : QWidget(parent), pulse_(this, kPulsePeriod), spinner_(new toolkit::ui::CircularProgress(this)) {
  setFixedSize(kSide, kSide);
  setFocusPolicy(Qt::NoFocus);
  // (280 - 80) / 2 = 100 puts the spinner in the middle, exactly where paintEvent leaves out the
  // power sign while busy.
  const int offset = int((kSide - kSpinner) / 2);
  spinner_->setGeometry(offset, offset, int(kSpinner), int(kSpinner));
  spinner_->hide();
  connect(&pulse_, &toolkit::ui::AnimationController::frame, this, qOverload<>(&QWidget::update));
}

void PowerButton::setLook(bool connected, bool busy, const QColor& colour) {
  connected_ = connected;
  busy_ = busy;
  colour_ = colour;
  spinner_->setColour(colour);
  spinner_->setVisible(busy);
  // The pulse is drawn only while connected: no frames are asked for otherwise.
  if (connected && !pulse_.isAnimating()) pulse_.repeat();
  if (!connected && pulse_.isAnimating()) pulse_.stop();
  update();
}

void PowerButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  if (connected_) {
    const double v = pulse_.value();
    // The sine takes the ring out and back: 220 wide at v = 0, 280 at 0.5 and 220 again at 1. The
    // alpha falls steadily meanwhile, from 0.30 through 0.15 to 0, so the ring has faded out when
    // the next round begins.
    const double diameter = kCircle + kPulseGrowth * std::sin(std::numbers::pi * v);
    painter.setPen(QPen(withAlpha(colour_, 0.30 - 0.30 * v), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
  }
  QRadialGradient fill(centre, kCircle / 2);
  fill.setColorAt(0, withAlpha(colour_, 0.25));
  fill.setColorAt(1, withAlpha(colour_, 0.05));
  painter.setPen(QPen(colour_, 3.5));
  painter.setBrush(fill);
  painter.drawEllipse(centre, kCircle / 2, kCircle / 2);
  if (!busy_) {
    const QRectF icon(centre.x() - kSpinner / 2, centre.y() - kSpinner / 2, kSpinner, kSpinner);
    toolkit::ui::paintGlyph(painter, icon, tv_glyphs::power, kSpinner, colour_);
  }
}

}  // namespace morvane

#include "moc_power_button.cpp"
