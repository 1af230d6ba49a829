/*
 * Drives the speed test page through a real router and window, with scripted measurements in place
 * of the network. open() builds the session and pushes the page, the tests tap or press keys as a
 * user would, and runToTheEnd() waits for the run. A TestGate holds a run inside its first probe
 * when a test needs to look at the ping phase or close the page midway. The last test compares
 * rendered pixels instead of state.
 */
#include "app/speedtest/speed_test_screen.h"

#include <algorithm>
#include <cstdlib>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include "app/components/components_test_fixture.h"
#include "app/components/focusable_tap_target.h"
#include "app/speedtest/glow_blobs_painter.h"
#include "app/speedtest/speed_chart_view.h"
#include "app/speedtest/speed_gauge_view.h"
#include "app/speedtest/speed_live_strip.h"
#include "app/speedtest/speed_results_card.h"
#include "app/speedtest/speed_test_colours.h"
#include "app/speedtest/speed_test_testing.h"
#include "toolkit/testing/eventually.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/navigation/navigator_view.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

using toolkit::eventually;
using toolkit::ui::Route;
using toolkit::ui::RouteError;
// Lets a probe script read as a list of answers and losses.
const std::nullopt_t lost = std::nullopt;

// The screen pushed over "/home" on a router of the test's own, its
// measurements scripted.
class SpeedTestScreenTest : public testing::Test, public ThemedTestWindow {
 protected:
  // The page needs a route beneath it to go back to, so "/home" is opened first and waited for.
  SpeedTestScreenTest()
      : router([](Route&, const RouteError& error) {
          return std::make_unique<QLabel>("Page not found: " + error.description());
        }) {
    router.addRoute("/home", [](Route& route) { return std::make_unique<QLabel>(route.location()); });
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new toolkit::ui::NavigatorView(router.navigator(), &window));
    window.resize(430, 900);
    toolkit::waitFor(router.go("/home"));
  }

  // Pushes the page over "/home" and returns it. An onStep in the given script is replaced, since
  // the fixture records the steps itself. The scripted probes ignore the resolver address.
  SpeedTestScreen& open(ScriptedMeasurements::Script script) {
    script.onStep = [this](const char* step) { steps.push_back(QString::fromLatin1(step)); };
    auto owned = std::make_unique<ScriptedMeasurements>(std::move(script));
    // Borrowed: the session owns the measurements, so this pointer is valid only while the session
    // lives.
    measurements = owned.get();
    session = SpeedTestSession::create(std::move(owned), QStringLiteral("192.0.2.53"));
    router.navigator().push(std::make_unique<Route>(router.location(), [this](Route&) -> std::unique_ptr<QWidget> {
      auto page = std::make_unique<SpeedTestScreen>(router, session);
      // Set by the route's builder, so it is null until the navigator has built the page.
      screen = page.get();
      return page;
    }));
    show();
    EXPECT_FALSE(screen.isNull());
    return *screen;
  }

  // Frames until the shown rate has settled on the target.
  void settle() {
    // Runs the frames back to back instead of waiting for the ticker; refresh() then brings the
    // views up to the settled state.
    for (int i = 0; i < 200; ++i) session->frame();
    screen->refresh();
  }

  void tapGauge() {
    QTest::mouseClick(screen->gaugeTarget(), Qt::LeftButton, {}, screen->gaugeTarget()->rect().center());
  }

  // Works for a closed session too, because a run clears its running flag whether or not anything
  // is still drawn.
  void runToTheEnd() {
    eventually([this] { return !session->isRunning(); }, "the run ends");
  }

  toolkit::ui::Router router;
  std::shared_ptr<SpeedTestSession> session;
  ScriptedMeasurements* measurements = nullptr;
  // Becomes null when the page is deleted, which the closing test relies on.
  QPointer<SpeedTestScreen> screen;
  QStringList steps;
};

// Before a run the results are empty optionals, which show as dashes, and the missing loss value
// selects the invitation.
TEST_F(SpeedTestScreenTest, OpensIdleWithTheGoDiscAndTheInvitation) {
  SpeedTestScreen& page = open({});
  EXPECT_EQ(session->state().phase, SpeedTestPhase::idle);
  EXPECT_TRUE(page.gaugeTarget()->isVisibleTo(&window));
  EXPECT_TRUE(page.liveStrip()->isVisibleTo(&window));
  EXPECT_TRUE(page.chart()->isVisibleTo(&window));
  EXPECT_FALSE(page.resultsCard()->isVisibleTo(&window));
  EXPECT_FALSE(page.againTarget()->isVisibleTo(&window));
  EXPECT_EQ(page.liveStrip()->values(), (QStringList{"—", "—", "—"}));
  EXPECT_EQ(page.summary()->text(), "Tap to test your connection");
  EXPECT_EQ(page.gauge()->accessibleName(), "Go");
  EXPECT_EQ(page.backButton()->accessibleName(), "Back");
}

TEST_F(SpeedTestScreenTest, ARunGoesThroughThePhasesInOrderAndShowsTheResults) {
  SpeedTestScreen& page = open({{10, 12, 14, 16, lost, lost, lost, lost}, 87.25, 23.5});
  std::vector<SpeedTestPhase> seen;
  // Replaces the page's own callback, so the page has to be refreshed by hand here.
  session->setRedraw([&] {
    seen.push_back(session->state().phase);
    page.refresh();
  });
  tapGauge();
  runToTheEnd();
  // The ping phase is redrawn twice, at the start and when its results are in, so neighbouring
  // repeats are folded: ping, ping, download, upload, done becomes four entries.
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(seen, (std::vector<SpeedTestPhase>{SpeedTestPhase::ping, SpeedTestPhase::download,
                                               SpeedTestPhase::upload, SpeedTestPhase::done}));
  EXPECT_EQ(steps, (QStringList{"probe", "probe", "probe", "probe", "probe", "probe", "probe", "probe", "download",
                                "upload"}));
  // Parentheses, not braces: eight entries of 443, one per probe.
  EXPECT_EQ(measurements->ports, std::vector<int>(8, 443));

  // The four answers 10, 12, 14 and 16 average 13 ms and lie 2 ms apart from one to the next; four
  // lost out of eight make 50 %.
  EXPECT_EQ(session->state().pingMs, 13);
  EXPECT_EQ(session->state().jitterMs, 2);
  EXPECT_EQ(session->state().lossPercent, 50);
  EXPECT_TRUE(page.resultsCard()->isVisibleTo(&window));
  EXPECT_TRUE(page.againTarget()->isVisibleTo(&window));
  EXPECT_FALSE(page.gaugeTarget()->isVisibleTo(&window));
  EXPECT_FALSE(page.liveStrip()->isVisibleTo(&window));
  EXPECT_FALSE(page.chart()->isVisibleTo(&window));
  // 87.25 is shown with one decimal, as 87.3.
  EXPECT_EQ(page.resultsCard()->values(), (QStringList{"87.3", "23.5", "13"}));
  EXPECT_EQ(page.summary()->text(), "Jitter 2 ms   ·   Loss 50%   ·   via Cloudflare");
}

// An empty probe list makes the script answer each probe as lost. Ping and jitter then have no
// value, but loss does, so the summary shows 100 % instead of the invitation.
TEST_F(SpeedTestScreenTest, AllProbesLostShowDashesAndTheTransfersStillRun) {
  SpeedTestScreen& page = open({{}, 5, 1});
  tapGauge();
  runToTheEnd();
  EXPECT_EQ(steps.count("probe"), 8);
  EXPECT_TRUE(steps.contains("download"));
  EXPECT_TRUE(steps.contains("upload"));
  EXPECT_EQ(page.resultsCard()->values(), (QStringList{"5.0", "1.0", "—"}));
  EXPECT_EQ(page.summary()->text(), "Jitter — ms   ·   Loss 100%   ·   via Cloudflare");
}

TEST_F(SpeedTestScreenTest, DuringPingTheChartIsEmptyAndTheNeedleAtZero) {
  SpeedTestScreen& page = open({{20}, 300, 40});
  // A run before left a full chart and a high rate behind.
  SpeedTestState before;
  // The done phase is what makes the again button visible, so that it can be clicked below.
  before.phase = SpeedTestPhase::done;
  before.targetMbps = before.displayedMbps = 300;
  before.history = {100, 200, 300};
  before.downloadMbps = 300;
  before.uploadMbps = 40;
  before.pingMs = 20;
  before.jitterMs = 0;
  before.lossPercent = 0;
  session->showState(before);

  // The gate lives on the stack while the measurements point to it, so it must be opened and the
  // run ended before the test returns.
  TestGate gate;
  measurements->gate = &gate;
  QTest::mouseClick(page.againTarget(), Qt::LeftButton, {}, page.againTarget()->rect().center());
  ASSERT_EQ(session->state().phase, SpeedTestPhase::ping);
  // Shows that further frames leave the rate at zero and add no samples while the target rate is
  // zero.
  settle();
  EXPECT_EQ(session->state().displayedMbps, 0);
  EXPECT_TRUE(session->state().history.empty());
  EXPECT_TRUE(page.chart()->painter().samples.empty());
  EXPECT_EQ(page.gauge()->painter().fraction, 0);
  EXPECT_TRUE(page.gauge()->painter().running);
  EXPECT_FALSE(page.gauge()->painter().active);
  // A new run clears the previous results at once.
  EXPECT_EQ(page.liveStrip()->values(), (QStringList{"—", "—", "—"}));
  EXPECT_EQ(page.summary()->text(), "Tap to test your connection");
  gate.open();
  runToTheEnd();
}

// Tries to start a second run in three ways: a tap, start() and runSpeedTest() itself.
TEST_F(SpeedTestScreenTest, ARunCannotStartWhileOneRuns) {
  SpeedTestScreen& page = open({{30}, 10, 10});
  TestGate gate;
  measurements->gate = &gate;
  page.gaugeTarget()->setFocus();
  QTest::keyClick(page.gaugeTarget(), Qt::Key_Space);
  ASSERT_TRUE(session->isRunning());
  tapGauge();
  EXPECT_FALSE(session->start());
  // Returns at once although the gate is closed, because a second runSpeedTest() ends before its
  // first probe.
  toolkit::waitFor(session->runSpeedTest());
  // A step is recorded before the gate is reached, so the waiting first probe counts; a second run
  // would have added another.
  EXPECT_EQ(steps, QStringList{"probe"});
  gate.open();
  runToTheEnd();
  EXPECT_EQ(steps.count("probe"), 8);
  EXPECT_EQ(steps.count("download"), 1);
}

// Once the page is gone and the test has dropped its pointer, only the run itself holds the
// session. The weak pointer expiring therefore shows both that the run ended and that nothing else
// kept the session.
TEST_F(SpeedTestScreenTest, ClosingMidRunDrawsNothingAfterwardsAndTheRunEnds) {
  SpeedTestScreen& page = open({{30}, 10, 10});
  TestGate gate;
  measurements->gate = &gate;
  tapGauge();
  ASSERT_EQ(session->state().phase, SpeedTestPhase::ping);
  page.backButton()->click();
  // Only "/home" is left.
  EXPECT_EQ(router.navigator().depth(), 1);
  // The popped route's page goes with the next deferred deletions.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(screen.isNull());
  const std::weak_ptr<SpeedTestSession> left = session;
  session.reset();
  gate.open();
  eventually([&] { return left.expired(); }, "the run ends and lets go of the session");
  EXPECT_EQ(steps.count("download"), 1);
  EXPECT_EQ(steps.count("upload"), 1);
}

// Closes the session directly and keeps it, so its state can be read after the run.
TEST_F(SpeedTestScreenTest, TheScreenStopsDrawingOnceClosed) {
  SpeedTestScreen& page = open({{30}, 10, 10});
  TestGate gate;
  measurements->gate = &gate;
  tapGauge();
  int redraws = 0;
  session->setRedraw([&] { ++redraws; });
  session->close();
  gate.open();
  runToTheEnd();
  EXPECT_EQ(redraws, 0);
  // Without redraws the phases stay where the close left them.
  EXPECT_EQ(session->state().phase, SpeedTestPhase::ping);
  // Results are stored even when closed; only redraws and phase changes are held back.
  EXPECT_EQ(session->state().uploadMbps, 10);
  (void)page;
}

TEST_F(SpeedTestScreenTest, TheLiveStripsGlassShowsTheBackgroundBehindItBlurred) {
  SpeedTestScreen& page = open({});
  // So low that the phase blob's centre, at a third of the height, lies under
  // the strip.
  window.resize(430, 331);
  eventually([&] { return page.height() == 331; }, "the screen takes the window's height");
  const QRect strip = page.liveStrip()->geometry();
  // At a height of 331 this is int(105.92) = 105, while the strip starts at 56 + 12 = 68.
  const QPoint tip(page.width() / 2, int(page.height() * 0.32));
  ASSERT_TRUE(strip.adjusted(2, 2, -2, -2).contains(tip));

  // The screen's own drawing, without its panes'.
  QImage drawn(page.size(), QImage::Format_ARGB32_Premultiplied);
  page.render(&drawn, {}, {}, QWidget::DrawWindowBackground);
  // Paints the reference picture in the same steps as paintEvent(), with the idle colour and the
  // blur given.
  const auto background = [&](double blurSigma) {
    QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(speed_colours::background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    GlowBlobsPainter{0, speed_colours::ofPhase(SpeedTestPhase::idle).first, blurSigma}.paint(painter, page.size());
    return image;
  };
  const QImage sharp = background(0);
  const QImage blurred = background(SpeedTestScreen::kFrostSigma);
  // The largest difference in a single channel: (10, 20, 30) and (12, 20, 29) are 2 apart.
  const auto apart = [](QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
  };
  // The blur lowers the blob's peak, a little.
  ASSERT_GE(apart(sharp.pixel(tip), blurred.pixel(tip)), 2);
  ASSERT_LE(apart(sharp.pixel(tip), blurred.pixel(tip)), 6);
  // Sharp and blurred differ by at least 2 here, so a pixel within 1 of the blurred one cannot be
  // the sharp one.
  EXPECT_LE(apart(drawn.pixel(tip), blurred.pixel(tip)), 1);
  // Outside the glass the background must be exactly the sharp one.
  const QPoint below(tip.x(), strip.bottom() + 20);
  EXPECT_EQ(apart(drawn.pixel(below), sharp.pixel(below)), 0);
}

}  // namespace
}  // namespace morvane
