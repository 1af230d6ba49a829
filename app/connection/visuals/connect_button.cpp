/*
 * Drives a ring from four animations and the connection flags. setState stores the flags and lets
 * follow() steer progress and spin, while ripple and orbit loop from construction on. At each
 * paint, ringPainter() samples the current values into a fresh painter, so the drawing keeps no
 * state of its own.
 */
#include "app/connection/visuals/connect_button.h"

#include <QPainter>

#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/animation/reduced_motion.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using toolkit::ui::ReducedMotion;

constexpr double kBusyProgress = 0.45;
constexpr std::chrono::milliseconds kSettle = 600ms;
constexpr std::chrono::milliseconds kBusySpin = 3000ms;
constexpr std::chrono::milliseconds kConnectedSpin = 850ms;

}  // namespace

ConnectButton::ConnectButton(QWidget* parent)
    : ButtonBase(parent), progress_(this, 900ms), ripple_(this, 2200ms), spin_(this, kBusySpin), orbit_(this, 600ms) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Stays disabled until setOnTap supplies an action.
  setEnabled(false);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
  // The setting is read at paint time, so a repaint is enough to apply it.
  connect(&ReducedMotion::instance(), &ReducedMotion::changed, this, qOverload<>(&QWidget::update));
  ripple_.repeat();
  orbit_.repeat();
  follow();
}

void ConnectButton::setState(bool connected, bool busy, const QColor& colour) {
  // A change of colour alone repaints without restarting the animations.
  const bool moved = connected != connected_ || busy != busy_;
  connected_ = connected;
  busy_ = busy;
  colour_ = colour;
  if (moved) follow();
  update();
}

void ConnectButton::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  setEnabled(bool(onTap_));
}

void ConnectButton::follow() {
  // Connected wins when both flags are set.
  if (connected_) {
    progress_.animateTo(1.0);
    spin_.setDuration(kConnectedSpin);
    spin_.repeat();
  } else if (busy_) {
    progress_.animateTo(kBusyProgress, kSettle);
    spin_.setDuration(kBusySpin);
    spin_.repeat();
  } else {
    progress_.animateTo(0, kSettle);
    spin_.stop();
  }
}

ConnectRingPainter ConnectButton::ringPainter() const {
  const bool light = toolkit::ui::themeOf(this).brightness == toolkit::ui::Brightness::Light;
  ConnectRingPainter painter{
      .colour = colour_,
      .trackColour = light ? QColor(0, 0, 0, 18) : QColor(255, 255, 255, 15),
      .busy = busy_,
      .connected = connected_,
  };
  if (ReducedMotion::enabled()) {
    // With reduced motion the ring jumps to its end state: busy without connected shows 0, not a
    // part-filled ring, and the other three values keep the painter's defaults.
    painter.progress = connected_ ? 1 : 0;
  } else {
    // Easing is applied here, so while busy the ring rests at the curve's value for 0.45, not at
    // 0.45 itself.
    painter.progress = toolkit::ui::curves::easeInOutCubic.transform(progress_.value());
    painter.ripple = ripple_.value();
    painter.spin = spin_.value();
    painter.orbit = orbit_.value();
  }
  return painter;
}

void ConnectButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  ringPainter().paint(painter, size());
}

bool ConnectButton::hitButton(const QPoint& pos) const {
  // The widget is larger than its tap area: at the hinted 352 x 352 the square covers 20 to 331 on
  // both axes, and presses in the ripple margin miss. Its corners, outside the round ring, still
  // count.
  QRect area(0, 0, kSide, kSide);
  area.moveCenter(rect().center());
  return area.contains(pos);
}

}  // namespace morvane

#include "moc_connect_button.cpp"
