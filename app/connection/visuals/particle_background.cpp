#include "app/connection/visuals/particle_background.h"

#include <QPainter>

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
  ticker_ = std::make_unique<toolkit::ui::Ticker>(this);
  ticker_->start();
}

double ParticleBackground::time() const {
  return ticker_ ? double(ticker_->elapsed().count()) / 1'000'000 : 0;
}

void ParticleBackground::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  networkPainter().paint(painter, size());
}

}  // namespace morvane
