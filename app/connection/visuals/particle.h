#pragma once

#include <cstdint>
#include <vector>

namespace morvane {

// One dot of the home page's particle network.
struct Particle {
  double x = 0;  // start position, shares of the canvas's width and height
  double y = 0;
  double vx = 0;  // shares of width and height per second
  double vy = 0;
  double radius = 0;  // pixels

  bool operator==(const Particle&) const = default;
};

// The network's particles: from a generator seeded with seed, five uniform
// numbers in [0, 1) per particle; the same seed gives the same picture.
std::vector<Particle> makeParticles(int count, std::uint32_t seed);

inline constexpr int kParticleCount = 26;
inline constexpr std::uint32_t kParticleSeed = 14;

}  // namespace morvane
