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
  if (ticker_ || toolkit::ui::ReducedMotion::enabled()) return;
  ticker_ = std::make_unique<toolkit::ui::Ticker>(this, [this] { repaintMoved(); }, toolkit::ui::Ticker::Repaint::ByCallback);
  ticker_->start();
}

void ParticleBackground::repaintMoved() { update(covered_ | networkPainter().coverage(size())); }

double ParticleBackground::time() const {
  return ticker_ ? double(ticker_->elapsed().count()) / 1'000'000 : 0;
}

void ParticleBackground::paintEvent(QPaintEvent* event) {
  const ParticleNetworkPainter network = networkPainter();
  QPainter painter(this);
  network.paint(painter, size());
  // Outside the event's region the screen keeps what earlier frames drew.
  covered_ = (covered_ - event->region()) | (network.coverage(size()) & event->region());
}

}  // namespace morvane
