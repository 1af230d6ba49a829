/*
 * Shows a WavePainter built afresh for each paint from the running phase and the stored amplitude.
 * The first paint with motion allowed starts the repeating phase. A change of the reduced-motion
 * setting asks for a repaint, where the setting is read again.
 */
#include "app/connection/visuals/traffic_wave.h"

#include <QPainter>
#include <algorithm>

#include "toolkit/ui/animation/reduced_motion.h"

namespace morvane {
namespace {
using namespace std::chrono_literals;
}  // namespace

TrafficWave::TrafficWave(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(&toolkit::ui::ReducedMotion::instance(), &toolkit::ui::ReducedMotion::changed, this,
          qOverload<>(&QWidget::update));
}

void TrafficWave::setAmplitude(double amplitude) {
  amplitude = std::clamp(amplitude, 0.0, 1.0);
  if (amplitude == amplitude_) return;
  amplitude_ = amplitude;
  update();
}

std::optional<WavePainter> TrafficWave::wavePainter() const {
  if (toolkit::ui::ReducedMotion::enabled() || !phase_) return std::nullopt;
  return WavePainter{.phase = phase_->value(), .amplitude = amplitude_};
}

void TrafficWave::paintEvent(QPaintEvent*) {
  if (toolkit::ui::ReducedMotion::enabled()) return;
  if (!phase_) {
    phase_ = std::make_unique<toolkit::ui::AnimationController>(this, 1300ms);
    phase_->repeat();
  }
  QPainter painter(this);
  // The optional is used unchecked: phase_ exists by now and reduced motion was ruled out above.
  wavePainter()->paint(painter, size());
}

}  // namespace morvane
