#pragma once

#include <random>
#include <vector>

#include "app/speedtest/speed_test_phase.h"

namespace morvane {

// One particle of the speed gauge, streaming between the inner circle and
// the dial.
struct GaugeParticle {
  double angle = 0;     // radians
  double distance = 0;  // [0, 1): 0 at the inner circle, 1 at the dial
  double size = 0.5;    // [0.5, 1.5): the particle's speed factor

  bool operator==(const GaugeParticle&) const = default;
};

// The generator behind the particles' random angles.
using GaugeRandom = std::mt19937;

inline constexpr int kGaugeParticleCount = 36;

// The gauge's particles at random angles, distances and speeds.
std::vector<GaugeParticle> makeGaugeParticles(GaugeRandom& random, int count = kGaugeParticleCount);

// One display frame of movement at the rate (Mbit/s): outwards in the upload
// phase, inwards in every other; faster with the rate up to 400 Mbit/s. A
// particle that leaves one end comes back at the other at a new angle.
void advanceParticles(std::vector<GaugeParticle>& particles, double rate, SpeedTestPhase phase, GaugeRandom& random);

}  // namespace morvane
