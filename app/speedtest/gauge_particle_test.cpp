/*
 * Tests particle creation and single frames of movement with fixed seeds, so the random draws
 * repeat from run to run. Expected positions are worked out from the step formula, and angles are
 * only compared with the old one.
 */
#include "app/speedtest/gauge_particle.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(GaugeParticles, AreMadeInTheirRanges) {
  GaugeRandom random(7);
  const std::vector<GaugeParticle> particles = makeGaugeParticles(random);
  ASSERT_EQ(particles.size(), 36u);
  for (const GaugeParticle& p : particles) {
    EXPECT_GE(p.angle, 0);
    // The constant lies just above pi, so the bound is slightly wider than the true one.
    EXPECT_LT(p.angle, 2 * 3.14159266);
    EXPECT_GE(p.distance, 0);
    EXPECT_LT(p.distance, 1);
    EXPECT_GE(p.size, 0.5);
    EXPECT_LT(p.size, 1.5);
  }
}

TEST(GaugeParticles, StreamOutwardsWhileUploadingAndInwardsOtherwise) {
  struct Case {
    SpeedTestPhase phase;
    double rate;
    double step;  // for size 1
  };
  // At 200 the clamped share is 0.5, so the step is 0.5 * 0.03 + 0.006 = 0.021. A rate of -5
  // counts as 0, and 900 as 400.
  for (const Case c : {Case{SpeedTestPhase::upload, 200, 0.021}, Case{SpeedTestPhase::download, 200, -0.021},
                       Case{SpeedTestPhase::ping, 0, -0.006}, Case{SpeedTestPhase::idle, -5, -0.006},
                       Case{SpeedTestPhase::done, 900, -0.036}, Case{SpeedTestPhase::upload, 400, 0.036}}) {
    GaugeRandom random(1);
    // The second particle shows that the step scales with size. Both start far enough from the
    // ends not to wrap.
    std::vector<GaugeParticle> particles{{.angle = 1, .distance = 0.5, .size = 1}, {.angle = 2, .distance = 0.4, .size = 1.25}};
    advanceParticles(particles, c.rate, c.phase, random);
    EXPECT_NEAR(particles[0].distance, 0.5 + c.step, 1e-12);
    EXPECT_NEAR(particles[1].distance, 0.4 + 1.25 * c.step, 1e-12);
    EXPECT_EQ(particles[0].angle, 1);  // no end reached: the same angle
  }
}

TEST(GaugeParticles, OneLeavingAnEndComesBackAtTheOtherWithANewAngle) {
  GaugeRandom random(3);
  std::vector<GaugeParticle> outwards{{.angle = 1, .distance = 0.99, .size = 1.4}};
  advanceParticles(outwards, 400, SpeedTestPhase::upload, random);
  // 0.99 + 0.0504 = 1.0404 passes the dial and wraps to 0.0404, keeping the overshoot.
  EXPECT_NEAR(outwards[0].distance, 0.99 + 1.4 * 0.036 - 1, 1e-12);
  EXPECT_NE(outwards[0].angle, 1);

  std::vector<GaugeParticle> inwards{{.angle = 1, .distance = 0.01, .size = 1.4}};
  advanceParticles(inwards, 400, SpeedTestPhase::download, random);
  // 0.01 - 0.0504 = -0.0404 wraps to 0.9596.
  EXPECT_NEAR(inwards[0].distance, 0.01 - 1.4 * 0.036 + 1, 1e-12);
  EXPECT_NE(inwards[0].angle, 1);
  EXPECT_GE(inwards[0].angle, 0);

  // Reaching exactly 0 counts as leaving.
  std::vector<GaugeParticle> atZero{{.angle = 1, .distance = 0.006, .size = 1}};
  // At rate 0 the step is exactly 0.006, so the distance lands on 0 and wraps to 1.
  advanceParticles(atZero, 0, SpeedTestPhase::ping, random);
  EXPECT_NEAR(atZero[0].distance, 1, 1e-12);
}

}  // namespace
}  // namespace morvane
