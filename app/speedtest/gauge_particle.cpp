/*
 * Creates the gauge's particles and moves them one frame at a time, wrapping them at both ends.
 * The caller owns the generator, so a fixed seed repeats the same particles and angles.
 */
#include "app/speedtest/gauge_particle.h"

#include <algorithm>
#include <numbers>

namespace morvane {
namespace {

// 32 random bits, strictly below 1.
double uniform(GaugeRandom& random) { return double(random()) / 4294967296.0; }

double randomAngle(GaugeRandom& random) { return uniform(random) * 2 * std::numbers::pi; }

}  // namespace

std::vector<GaugeParticle> makeGaugeParticles(GaugeRandom& random, int count) {
  std::vector<GaugeParticle> particles;
  particles.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    const double angle = randomAngle(random);
    const double distance = uniform(random);
    const double size = uniform(random) + 0.5;
    particles.push_back({.angle = angle, .distance = distance, .size = size});
  }
  return particles;
}

void advanceParticles(std::vector<GaugeParticle>& particles, double rate, SpeedTestPhase phase, GaugeRandom& random) {
  // Rates outside 0 to 400 are clamped, so a particle of size 1 moves between 0.006 and 0.036 per
  // frame.
  const double s = std::clamp(rate, 0.0, 400.0) / 400;
  const double direction = phase == SpeedTestPhase::upload ? 1 : -1;
  for (GaugeParticle& particle : particles) {
    particle.distance += particle.size * direction * (s * 0.03 + 0.006);
    // One wrap is enough: for sizes below 1.5 a step stays under 1.5 * 0.036 = 0.054.
    if (particle.distance <= 0) {
      particle.distance += 1;
      particle.angle = randomAngle(random);
    } else if (particle.distance >= 1) {
      particle.distance -= 1;
      particle.angle = randomAngle(random);
    }
  }
}

}  // namespace morvane
