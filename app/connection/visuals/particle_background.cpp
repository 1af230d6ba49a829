/*
 * Each tick works out which pixels the network will cover and asks to repaint them together with
 * those it covered before. The paint event reuses that region if time and size still match, then
 * records what the screen now shows. Both steps take the network from the same clock, so they
 * agree within a frame.
 */
#include "app/connection/visuals/particle_background.h"

#include <QPainter>
#include <QPaintEvent>

#include "toolkit/ui/animation/reduced_motion.h"

namespace morvane {

ParticleBackground::ParticleBackground(QWidget* parent)
    : QWidget(parent), particles_(makeParticles(kParticleCount, kParticleSeed)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(&toolkit::ui::ReducedMotion::instance(), &toolkit::ui::ReducedMotion::changed, this,
          [this] { startUnlessReduced(); });
  startUnlessReduced();
}

void ParticleBackground::startUnlessReduced() {
  // An existing ticker is left alone, so a later change signal neither restarts the time nor stops
  // the motion.
  if (ticker_ || toolkit::ui::ReducedMotion::enabled()) return;
  ticker_ = std::make_unique<toolkit::ui::Ticker>(this, [this] { repaintMoved(); }, toolkit::ui::Ticker::Repaint::ByCallback);
  ticker_->start();
}

void ParticleBackground::repaintMoved() {
  const ParticleNetworkPainter network = networkPainter();
  next_ = Coverage{network.t, size(), network.coverage(size())};
  // Without the old region, dots would leave traces where they had been.
  update(covered_ | next_->region);
}

double ParticleBackground::time() const {
  // The count is in microseconds: 2'500'000 gives 2.5.
  return ticker_ ? double(ticker_->elapsed().count()) / 1'000'000 : 0;
}

void ParticleBackground::paintEvent(QPaintEvent* event) {
  const ParticleNetworkPainter network = networkPainter();
  QPainter painter(this);
  network.paint(painter, size());
  // The frame's own coverage was worked out when it was asked for.
  const bool asked = next_ && next_->t == network.t && next_->size == size();
  const QRegion coverage = asked ? next_->region : network.coverage(size());
  // Outside the event's region the screen keeps what earlier frames drew.
  covered_ = (covered_ - event->region()) | (coverage & event->region());
}

}  // namespace morvane
