/*
 * Checks the button, the particle layer and the traffic wave by moving a frozen frame clock in
 * exact steps and comparing what their painters then report or draw. The fixture freezes the
 * thread's clock before each test and undoes that afterwards, so expected values follow from the
 * sum of the advances alone. Most checks read a fresh painter value after an advance; a few render
 * to an image, send real input or record paint regions.
 */
#include "app/connection/visuals/connect_button.h"

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/connection/visuals/particle_background.h"
#include "app/connection/visuals/ring_geometry.h"
#include "app/connection/visuals/traffic_wave.h"
#include "app/connection/visuals/visuals_test_support.h"
#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/animation/frame_clock.h"
#include "toolkit/ui/animation/reduced_motion.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using toolkit::ui::FrameClock;
using toolkit::ui::ReducedMotion;
using testing::kGreen;

const QColor kAmber(0xFF, 0xB8, 0x00);
const QColor kRed(0xFF, 0x2D, 0x55);

// Progress runs linearly and is eased on reading, so expected values are written as raw shares and
// passed through the same curve.
double eased(double raw) { return toolkit::ui::curves::easeInOutCubic.transform(raw); }

// Time stands still unless a test moves it.
class FrozenClockTest : public ::testing::Test {
 protected:
  FrozenClockTest() : clock_(FrameClock::forCurrentThread()) { clock_.freeze(clock_.now()); }
  ~FrozenClockTest() override {
    // The clock and the reduced motion switch outlive the test. Resetting them here also covers a
    // test that an ASSERT ends early.
    clock_.unfreeze();
    ReducedMotion::setEnabled(false);
  }
  FrameClock& clock_;
};

using ConnectButtonTest = FrozenClockTest;

TEST_F(ConnectButtonTest, BusyToConnectedTakesTheProgressFrom045To1In495ms) {
  ConnectButton button;
  EXPECT_EQ(button.ringPainter().progress, 0);
  button.setState(false, true, kAmber);
  clock_.advance(600ms);
  EXPECT_NEAR(button.ringPainter().progress, eased(0.45), 1e-12);

  button.setState(true, false, kGreen);
  // Half of 495 ms covers half of the remaining 0.55, so the raw progress is 0.45 + 0.275 = 0.725.
  clock_.advance(247500us);
  EXPECT_NEAR(button.ringPainter().progress, eased(0.725), 1e-9);
  // This makes 494.5 ms in all, half a millisecond short of the end, so an animation that finishes
  // early fails here.
  clock_.advance(247ms);
  EXPECT_LT(button.ringPainter().progress, 1);
  clock_.advance(500us);
  EXPECT_EQ(button.ringPainter().progress, 1);
  EXPECT_TRUE(button.ringPainter().connected);
}

TEST_F(ConnectButtonTest, ConnectedToIdleReturnsTo0In600msWhileTheDecorationGoesAtOnce) {
  ConnectButton button;
  button.setState(true, false, kGreen);
  clock_.advance(900ms);
  ASSERT_EQ(button.ringPainter().progress, 1);
  // Tick 12 sits at the bottom, in the track's gap.
  const QPoint tick = pointOnCircle({156, 156}, 137.5, std::numbers::pi / 2).toPoint();
  // Tick 12 is far from the lit stretch behind the head, so it has only a tenth of full alpha,
  // about 26 of 255. Hence the low bound of 20.
  EXPECT_GE(testing::greenAround(testing::renderOnBlack(button.ringPainter(), {312, 312}), tick), 20);

  button.setState(false, false, kRed);
  // Taken before the clock moves: the connected flag must already be off while the progress is
  // still at its full value.
  const ConnectRingPainter now = button.ringPainter();
  EXPECT_FALSE(now.connected);
  EXPECT_EQ(now.progress, 1);
  const QImage image = testing::renderOnBlack(now, {312, 312});
  // The colour is red by now, so a tick that was still drawn would show in the red channel.
  EXPECT_LE(testing::brightestAround(image, tick, [](QRgb rgb) { return qRed(rgb); }), 2);

  clock_.advance(300ms);
  EXPECT_NEAR(button.ringPainter().progress, eased(0.5), 1e-12);
  clock_.advance(299ms);
  EXPECT_GT(button.ringPainter().progress, 0);
  clock_.advance(1ms);
  EXPECT_EQ(button.ringPainter().progress, 0);
}

TEST_F(ConnectButtonTest, SpinLoopsAt3000msWhileBusyAt850msWhileConnectedAndStopsWhenIdle) {
  ConnectButton button;
  clock_.advance(1000ms);
  EXPECT_EQ(button.ringPainter().spin, 0);  // made stopped
  button.setState(false, true, kAmber);
  clock_.advance(1500ms);
  EXPECT_NEAR(button.ringPainter().spin, 0.5, 1e-9);
  button.setState(true, false, kGreen);
  // A quarter of the 850 ms loop adds 0.25 to the 0.5 reached while busy: the new speed continues
  // from the old angle instead of starting over.
  clock_.advance(212500us);
  EXPECT_NEAR(button.ringPainter().spin, 0.75, 1e-9);
  button.setState(false, false, kRed);
  clock_.advance(2000ms);
  EXPECT_NEAR(button.ringPainter().spin, 0.75, 1e-9);
  // Ripple and orbit loop from creation on.
  EXPECT_NEAR(button.ringPainter().ripple, std::fmod(4712.5 / 2200, 1), 1e-9);
  // The advances add up to 1000 + 1500 + 212.5 + 2000 = 4712.5 ms, which is 7 whole orbits and
  // about 0.854 of the next.
  EXPECT_NEAR(button.ringPainter().orbit, std::fmod(4712.5 / 600, 1), 1e-9);
}

TEST_F(ConnectButtonTest, UnderReducedMotionTheRingStandsStill) {
  ConnectButton button;
  clock_.advance(300ms);
  ReducedMotion::setEnabled(true);
  button.setState(false, true, kAmber);
  EXPECT_EQ(button.ringPainter().progress, 0);
  button.setState(true, false, kGreen);
  // The clock has not moved since the state changed, so the progress must jump to 1. The loops
  // read 0 although 300 ms had passed before.
  const ConnectRingPainter still = button.ringPainter();
  EXPECT_EQ(still.progress, 1);
  EXPECT_EQ(still.ripple, 0);
  EXPECT_EQ(still.spin, 0);
  EXPECT_EQ(still.orbit, 0);
}

TEST_F(ConnectButtonTest, ATapRunsTheActionOnlyWhenThereIsOne) {
  ConnectButton button;
  button.resize(button.sizeHint());
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(20, 20));  // a corner of the area
  int taps = 0;
  button.setOnTap([&] { ++taps; });
  // The point is about 192 pixels from (156, 156), well outside the ring, so the whole rectangle
  // has to take clicks.
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(20, 20));
  button.setFocus();
  QTest::keyClick(&button, Qt::Key_Return);
  EXPECT_EQ(taps, 2);
  button.setOnTap({});
  EXPECT_FALSE(button.isEnabled());
  // Clicked in the middle this time, so that a missed tap can only come from the removed action.
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(156, 156));
  EXPECT_EQ(taps, 2);
}

using ParticleBackgroundTest = FrozenClockTest;

TEST_F(ParticleBackgroundTest, MovesWithTheClockUnlessReducedMotionIsAskedFirst) {
  ReducedMotion::setEnabled(true);
  ParticleBackground still;
  EXPECT_FALSE(still.isMoving());
  clock_.advance(2s);
  EXPECT_EQ(still.time(), 0);
  // The literal count and seed pin the picture: changing either constant makes this fail.
  EXPECT_EQ(still.particles(), makeParticles(26, 14));

  ReducedMotion::setEnabled(false);
  EXPECT_TRUE(still.isMoving());
  clock_.advance(2500ms);
  // Time counts from the moment motion began, so the 2 s spent standing still are not in it.
  EXPECT_EQ(still.time(), 2.5);
  // Once moving it keeps moving.
  ReducedMotion::setEnabled(true);
  clock_.advance(500ms);
  EXPECT_EQ(still.networkPainter().t, 3.0);
}

// The region of each paint a widget gets.
class PaintRegions final : public QObject {
 public:
  // Returning false passes the event on, so the widget still paints as usual after its region is
  // noted.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
    return false;
  }
  std::vector<QRegion> regions;
};

TEST_F(ParticleBackgroundTest, AFrameRepaintsOnlyWhereTheNetworkWasAndIsNow) {
  ParticleBackground layer;
  layer.resize(430, 860);
  PaintRegions paints;
  layer.installEventFilter(&paints);
  layer.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&layer));
  // Whatever the window's showing left to paint, painted now.
  layer.repaint();

  // The clock is frozen, so this is the very network the repaint above left on screen. Clearing
  // the list next makes the first entry the paint of the coming frame.
  const QRegion before = layer.networkPainter().coverage(layer.size()) & layer.rect();
  paints.regions.clear();
  clock_.advance(FrameClock::kFrameInterval);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.regions.empty(); }));
  const QRegion after = layer.networkPainter().coverage(layer.size()) & layer.rect();

  const QRegion repainted = paints.regions.front();
  EXPECT_TRUE((before - repainted).isEmpty());
  EXPECT_TRUE((after - repainted).isEmpty());
  EXPECT_FALSE((QRegion(layer.rect()) - repainted).isEmpty());
  qint64 area = 0;
  // The rectangles of a QRegion do not overlap, so their areas can simply be added.
  for (const QRect& rect : repainted) area += qint64(rect.width()) * rect.height();
  EXPECT_LT(area, qint64(430) * 860 / 3);
}

using TrafficWaveTest = FrozenClockTest;

TEST_F(TrafficWaveTest, ThePhaseStartsAtTheFirstDrawingWithMotionAndLoopsEvery1300ms) {
  TrafficWave wave;
  wave.resize(430, TrafficWave::kHeight);
  wave.setAmplitude(0.5);
  ReducedMotion::setEnabled(true);
  // Grabbing renders the widget, which counts as a drawing; under reduced motion it must not start
  // the phase.
  wave.grab();
  EXPECT_FALSE(wave.hasPhase());
  EXPECT_FALSE(wave.wavePainter());

  ReducedMotion::setEnabled(false);
  wave.grab();
  ASSERT_TRUE(wave.hasPhase());
  clock_.advance(1950ms);
  // 1950 ms is one and a half loops of 1300 ms, which leaves a phase of 0.5.
  EXPECT_NEAR(wave.wavePainter()->phase, 0.5, 1e-9);
  EXPECT_EQ(wave.wavePainter()->amplitude, 0.5);
}

}  // namespace
}  // namespace morvane
