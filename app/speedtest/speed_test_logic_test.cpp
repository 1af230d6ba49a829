/*
 * Checks the speed test's logic without a widget: rate formatting, probe statistics, the summary
 * line and the per-frame step. Tables pair inputs with the exact results expected. The frame tests
 * pass invented times as now, and several set the displayed rate equal to the target so that
 * smoothing leaves it alone.
 */
#include <gtest/gtest.h>

#include "app/l10n/app_l10n.h"
#include "app/l10n/app_l10n_lookup.h"
#include "app/speedtest/format_mbps.h"
#include "app/speedtest/latency_summary.h"
#include "app/speedtest/speed_test_frame_step.h"
#include "app/speedtest/speed_test_text.h"

namespace morvane {
namespace {

// The unrounded rate decides on the decimal: 99.96 is below 100, so it keeps one and reads
// "100.0", while 100 itself reads "100".
TEST(FormatMbpsTest, OneDecimalBelowAHundredNoneFromThere) {
  const struct {
    std::optional<double> rate;
    const char* shown;
  } cases[] = {{std::nullopt, "—"}, {0, "0.0"},   {9.94, "9.9"},  {99.94, "99.9"},
               {99.96, "100.0"},   {100, "100"}, {250.4, "250"}, {999.6, "1000"}};
  for (const auto& [rate, shown] : cases) EXPECT_EQ(formatMbps(rate), QString::fromUtf8(shown)) << shown;
}

// Each case has eight probes, so one lost probe is 12.5 %. In the first, 10, 12, 14 and 16 average
// 13, their distances of 3, 1, 1 and 3 average 2, and four lost of eight make 50 %.
TEST(LatencySummaryTest, MeanDeviationAndLossOfTheProbes) {
  using Probes = std::vector<std::optional<int>>;
  const std::nullopt_t lost = std::nullopt;
  const struct {
    Probes probes;
    LatencySummary summary;
  } cases[] = {
      {{10, 12, 14, 16, lost, lost, lost, lost}, {13, 2, 50}},
      {{lost, lost, lost, lost, lost, lost, lost, lost}, {std::nullopt, std::nullopt, 100}},
      {{20, 20, 20, 20, 20, 20, 20, 20}, {20, 0, 0}},
      {{lost, 7, 8, 8, 8, 8, 8, 8}, {8, 0, 12.5}},
      // Mean 10.5 rounds up; deviations 0.5 each.
      {{10, 11, lost, lost, lost, lost, lost, lost}, {11, 1, 75}},
  };
  for (const auto& [probes, summary] : cases) EXPECT_EQ(summarizeProbes(probes), summary);
}

TEST(SpeedSummaryLineTest, InvitesUntilTheLossIsKnownThenShowsJitterAndLoss) {
  const std::unique_ptr<AppL10n> english = lookupAppL10n(QLocale(QLocale::English));
  const AppL10n& texts = *english;
  EXPECT_EQ(speedSummaryLine(texts, std::nullopt, std::nullopt), "Tap to test your connection");
  EXPECT_EQ(speedSummaryLine(texts, 2, 50), "Jitter 2 ms   ·   Loss 50%   ·   via Cloudflare");
  // With every probe lost there is a loss to show but no jitter, hence the dash.
  EXPECT_EQ(speedSummaryLine(texts, std::nullopt, 100), "Jitter — ms   ·   Loss 100%   ·   via Cloudflare");
  // The summary keeps 12.5; only the line shown rounds it to 13.
  EXPECT_EQ(speedSummaryLine(texts, 0, 12.5), "Jitter 0 ms   ·   Loss 13%   ·   via Cloudflare");
}

SpeedTestState inPhase(SpeedTestPhase phase) {
  SpeedTestState state;
  state.phase = phase;
  return state;
}

TEST(SpeedTestFrameStepTest, TheShownRateFollowsTheTargetAndSnapsWhenClose) {
  SpeedTestState state = inPhase(SpeedTestPhase::download);
  state.targetMbps = 100;
  speedTestFrameStep(state, 0);
  EXPECT_DOUBLE_EQ(state.displayedMbps, 16);
  speedTestFrameStep(state, 0);
  // The first step covers 16 of 100, the second 16 % of the remaining 84, which gives 29.44.
  EXPECT_DOUBLE_EQ(state.displayedMbps, 16 + 84 * 0.16);
  state.displayedMbps = 99.9;
  // 99.9 + 0.1 x 0.16 moves by less than 0.02: it snaps to the target.
  speedTestFrameStep(state, 0);
  EXPECT_DOUBLE_EQ(state.displayedMbps, 100);
}

TEST(SpeedTestFrameStepTest, TransfersSampleEvery70MsAndKeepTheLast150) {
  SpeedTestState state = inPhase(SpeedTestPhase::upload);
  state.targetMbps = 5;
  state.displayedMbps = 5;
  // Counted from a last sample at 0, 69 is one short and 70 is due. 139 is again one short, being
  // 69 after the sample at 70.
  speedTestFrameStep(state, 69);
  EXPECT_TRUE(state.history.empty());
  speedTestFrameStep(state, 70);
  speedTestFrameStep(state, 139);
  EXPECT_EQ(state.history, std::vector<double>{5});
  for (int i = 2; i <= 160; ++i) {
    state.targetMbps = i;
    state.displayedMbps = i;
    // Steps of exactly 70 ms, the first at 140, make every frame due for a sample.
    speedTestFrameStep(state, 70 * i);
  }
  ASSERT_EQ(state.history.size(), kHistoryLimit);
  // The early 5 and the rates 2 to 160 make 160 samples. The limit of 150 drops the ten oldest,
  // the 5 and 2 to 10, so 11 comes first.
  EXPECT_EQ(state.history.front(), 11);
  EXPECT_EQ(state.history.back(), 160);
}

TEST(SpeedTestFrameStepTest, OutsideTransfersNothingIsSampled) {
  for (const SpeedTestPhase phase : {SpeedTestPhase::idle, SpeedTestPhase::ping, SpeedTestPhase::done}) {
    SpeedTestState state = inPhase(phase);
    state.targetMbps = 40;
    // Frames 100 ms apart are long enough for a sample, so only the phase can be what prevents
    // one.
    for (int i = 1; i < 20; ++i) speedTestFrameStep(state, 100 * i);
    EXPECT_TRUE(state.history.empty());
  }
}

TEST(SpeedTestFrameStepTest, CountsThePassedMarksFromTheLowest) {
  const struct {
    double rate;
    int marks;
  } cases[] = {{0, 0}, {1, 0}, {1.5, 1}, {10, 2}, {10.5, 3}, {99, 5}, {260, 7}, {1000, 8}, {5000, 9}};
  for (const auto& [rate, marks] : cases) {
    SpeedTestState state = inPhase(SpeedTestPhase::download);
    state.targetMbps = rate;
    state.displayedMbps = rate;
    // A new state has no marks counted, so the first step returns true just when the rate passes
    // at least one. Rates 10 and 10.5 give 2 and 3 because a mark must be exceeded, not merely
    // reached.
    EXPECT_EQ(speedTestFrameStep(state, 0), marks > 0) << rate;
    EXPECT_EQ(state.markIndex, marks) << rate;
    // Staying above them passes no further mark.
    EXPECT_FALSE(speedTestFrameStep(state, 16)) << rate;
  }
}

TEST(SpeedTestFrameStepTest, ParticlesAreMadeOnFirstUseAndMove) {
  SpeedTestState state = inPhase(SpeedTestPhase::idle);
  EXPECT_TRUE(state.particles.empty());
  speedTestFrameStep(state, 0);
  ASSERT_EQ(state.particles.size(), std::size_t(kGaugeParticleCount));
  // A copy, because the next step moves the particles in place. They move even while idle.
  const auto before = state.particles;
  speedTestFrameStep(state, 16);
  EXPECT_NE(state.particles, before);
}

}  // namespace
}  // namespace morvane
