/*
 * Draws small particle networks on a black image and compares the pixels read back with the
 * positions, coverage region and link strengths that ParticleNetworkPainter reports. Picture and
 * expectation come from the same particles and time, so a change to the painting that coverage()
 * does not follow shows up here. The last test covers the seeded particles themselves and the
 * repaint check, which looks at the time alone.
 */
#include "app/connection/visuals/particle_network_painter.h"

#include <gtest/gtest.h>

#include "app/connection/visuals/visuals_test_support.h"

namespace morvane {
namespace {

using testing::renderOnBlack;

// toPoint() rounds to the nearest pixel; the callers pass positions that already lie on whole
// ones.
int blueAt(const QImage& image, QPointF at) { return qBlue(image.pixel(at.toPoint())); }

TEST(ParticleNetworkPainter, CoverageHoldsEveryPixelItPaintsAndLeavesMostOfTheCanvas) {
  const QSize size(420, 860);
  const std::vector<Particle> particles = makeParticles(kParticleCount, kParticleSeed);
  for (const double t : {0.0, 7.3, 30.0}) {
    const ParticleNetworkPainter network{particles, t};
    const QImage image = renderOnBlack(network, size);
    const QRegion coverage = network.coverage(QSizeF(size));
    int painted = 0;
    int outside = 0;
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        // The canvas is opaque black, so alpha is masked off and a pixel counts as painted once it
        // has some colour.
        if ((image.pixel(x, y) & 0xFFFFFF) == 0) continue;
        ++painted;
        outside += !coverage.contains(QPoint(x, y));
      }
    }
    EXPECT_GT(painted, 0) << t;
    EXPECT_EQ(outside, 0) << t;
    // Strips along the links, not the links' boxes: a small part of the canvas.
    qint64 area = 0;
    for (const QRect& rect : coverage) area += qint64(rect.width()) * rect.height();
    EXPECT_LT(area, qint64(size.width()) * size.height() / 3) << t;
  }
}

TEST(ParticleNetworkPainter, AtTimeZeroEachParticleIsAtItsStartAndThenWrapsAtTheEdges) {
  const QSize size(400, 300);
  const Particle leftwards{.x = 0.25, .y = 0.5, .vx = -0.1, .vy = 0, .radius = 3};
  const Particle upwards{.x = 0.75, .y = 0.1, .vx = 0, .vy = -0.05, .radius = 3};
  const std::vector<Particle> particles{leftwards, upwards};

  const QImage start = renderOnBlack(ParticleNetworkPainter{particles, 0}, size);
  // A dot alone gives 0xF8 x 166 / 255, about 161, of blue; a link gives at most about 56, so 150
  // can only be reached by a dot.
  EXPECT_GE(blueAt(start, {100, 150}), 150);
  EXPECT_GE(blueAt(start, {300, 30}), 150);

  // After 3 s: 0.25 - 0.3 wraps round to 0.95, 0.1 - 0.15 to 0.95.
  EXPECT_EQ(ParticleNetworkPainter::position(leftwards, 3, size), QPointF(0.95 * 400, 150));
  const QImage later = renderOnBlack(ParticleNetworkPainter{particles, 3}, size);
  EXPECT_GE(blueAt(later, {380, 150}), 150);
  EXPECT_GE(blueAt(later, {300, 285}), 150);
  // Nothing may stay behind at the old places. The two dots are now about 157 pixels apart and
  // linked, but that line runs well clear of both points.
  EXPECT_EQ(blueAt(later, {100, 150}), 0);
  EXPECT_EQ(blueAt(later, {300, 30}), 0);
}

TEST(ParticleNetworkPainter, LinksCloseParticlesFainterWithDistance) {
  const QSize size(400, 100);
  // At 0.505 x 100 = 50.5 the link runs along the centre of row 50 and fills that row alone. The
  // pixel read is at least 16 pixels from either dot, beyond the reach of its halo.
  const auto midpoint = [&](double apart) {
    const std::vector<Particle> pair{{.x = 0.1, .y = 0.505, .radius = 1.4},
                                     {.x = 0.1 + apart / size.width(), .y = 0.505, .radius = 1.4}};
    const QImage image = renderOnBlack(ParticleNetworkPainter{pair, 0}, size);
    return image.pixel(int(40 + apart / 2), 50);
  };
  // #00F0FF at alpha round((1 - d / 165) x 0.22 x 255) over black.
  EXPECT_NEAR(qGreen(midpoint(100)), 240 * 22 / 255.0, 2);
  EXPECT_NEAR(qGreen(midpoint(33)), 240 * 45 / 255.0, 2);
  EXPECT_EQ(qGreen(midpoint(170)), 0);
}

TEST(Particles, TheSameSeedGivesTheSameParticlesInTheirRanges) {
  const std::vector<Particle> particles = makeParticles(kParticleCount, kParticleSeed);
  ASSERT_EQ(particles.size(), 26u);
  EXPECT_EQ(particles, makeParticles(kParticleCount, kParticleSeed));
  EXPECT_NE(particles, makeParticles(kParticleCount, kParticleSeed + 1));
  for (const Particle& p : particles) {
    EXPECT_GE(p.x, 0);
    EXPECT_LT(p.x, 1);
    EXPECT_GE(p.vx, -0.0175);
    EXPECT_LT(p.vx, 0.0175);
    EXPECT_GE(p.radius, 1.4);
    EXPECT_LT(p.radius, 3.6);
  }
  EXPECT_TRUE((ParticleNetworkPainter{particles, 1}).shouldRepaint(ParticleNetworkPainter{particles, 0}));
  EXPECT_FALSE((ParticleNetworkPainter{particles, 1}).shouldRepaint(ParticleNetworkPainter{particles, 1}));
}

}  // namespace
}  // namespace morvane
