#include "app/connection/visuals/particle.h"

#include <random>

namespace morvane {

std::vector<Particle> makeParticles(int count, std::uint32_t seed) {
  // 32 random bits per number, so the picture is the same with every
  // standard library.
  std::mt19937 generator(seed);
  const auto uniform = [&generator] { return double(generator()) / 4294967296.0; };
  std::vector<Particle> particles;
  particles.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    const double r1 = uniform();
    const double r2 = uniform();
    const double r3 = uniform();
    const double r4 = uniform();
    const double r5 = uniform();
    particles.push_back({.x = r1, .y = r2, .vx = (r3 - 0.5) * 0.035, .vy = (r4 - 0.5) * 0.035, .radius = r5 * 2.2 + 1.4});
  }
  return particles;
}

}  // namespace morvane
