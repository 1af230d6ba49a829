/*
 * Checks how VPN states are reduced to texts, colours and actions, without widgets. A table of
 * states drives the look and the power action together, one test per row, and separate tests cover
 * the time line, the figures and the pill.
 */
#include "app/connection/tv/tv_home_look.h"

#include <gtest/gtest.h>

#include "app/components/tv_colours.h"

namespace morvane {
namespace {

// Leaving out startedAt gives a connected state whose start is unknown, the case in which
// tvStatusLine falls back to the exposed text.
VpnConnected connectedWith(const char* status, std::optional<QDateTime> startedAt = std::nullopt) {
  VpnConnected state;
  state.connection.status = QString::fromLatin1(status);
  state.connection.startedAt = std::move(startedAt);
  return state;
}

// One table row: the state that goes in and what must come out. The name becomes part of the
// test's name, so it has to be unique and made of letters, digits and underscores.
struct LookCase {
  const char* name;
  VpnState state;
  bool connected;
  bool busy;
  const char* title;
  QColor colour;
  PowerAction action;
};

class TvStatusLookTest : public testing::TestWithParam<LookCase> {};

TEST_P(TvStatusLookTest, ReducesTheStateToTheTableRow) {
  const LookCase& row = GetParam();
  const TvStatusLook look = tvStatusLook(row.state);
  EXPECT_EQ(look.connected, row.connected);
  EXPECT_EQ(look.busy, row.busy);
  // Read as UTF-8 because of the ellipsis in two of the titles, which takes three bytes and would
  // come out as three characters in Latin-1.
  EXPECT_EQ(look.title, QString::fromUtf8(row.title));
  EXPECT_EQ(look.colour, row.colour);
  EXPECT_EQ(powerAction(look), row.action);
}

// The three VpnConnected rows differ in their input only by the status string. Preparing and Error
// must give the same look and action as Disconnected.
INSTANTIATE_TEST_SUITE_P(
    States, TvStatusLookTest,
    testing::Values(
        LookCase{"Connected", connectedWith("connected"), true, false, "Connected", tv_colours::kGreen,
                 PowerAction::Disconnect},
        LookCase{"ConnectedStillConnecting", connectedWith("connecting"), false, true, "Not Connected",
                 tv_colours::kAmber, PowerAction::Nothing},
        LookCase{"ConnectedOtherStatus", connectedWith("failed"), false, false, "Not Connected",
                 tv_colours::kSecondaryText, PowerAction::Connect},
        LookCase{"Connecting", VpnConnecting{}, false, true, "Connecting…", tv_colours::kAmber, PowerAction::Nothing},
        LookCase{"Disconnecting", VpnDisconnecting{}, false, true, "Disconnecting…", tv_colours::kAmber,
                 PowerAction::Nothing},
        LookCase{"Disconnected", VpnDisconnected{}, false, false, "Not Connected", tv_colours::kSecondaryText,
                 PowerAction::Connect},
        LookCase{"Preparing", VpnPreparing{}, false, false, "Not Connected", tv_colours::kSecondaryText,
                 PowerAction::Connect},
        LookCase{"Error", VpnError{"boom"}, false, false, "Not Connected", tv_colours::kSecondaryText,
                 PowerAction::Connect}),
    [](const testing::TestParamInfo<LookCase>& info) { return info.param.name; });

TEST(TvStatusLine, CountsFromTheStartAndNeverBelowZero) {
  const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000);
  // 3725 s is 3600 + 120 + 5, so 1 hour, 2 minutes and 5 seconds. The start is set relative to a
  // fixed now, which keeps the result independent of the clock.
  EXPECT_EQ(tvStatusLine(connectedWith("connected", now.addSecs(-3725)), now), "01:02:05");
  EXPECT_EQ(tvStatusLine(connectedWith("connected", now.addSecs(5)), now), "00:00:00");
  EXPECT_EQ(tvStatusLine(connectedWith("connected"), now), "Your IP is exposed");
  EXPECT_EQ(tvStatusLine(VpnDisconnected{}, now), "Your IP is exposed");
}

TEST(TvStatFigures, ShowTheStatisticsOnlyWhileConnected) {
  VpnConnected state = connectedWith("connected");
  state.stats.upload = 512;
  // 1536 / 1024 = 1.5 shows the step to KB with one decimal, while the 512 above stays in bytes.
  state.stats.download = 1536;
  state.stats.latency = 42;
  const TvStatFigures figures = tvStatFigures(state);
  EXPECT_EQ(figures.upload, "512B");
  EXPECT_EQ(figures.download, "1.5KB");
  EXPECT_EQ(figures.ping, "42ms");
  const TvStatFigures none = tvStatFigures(VpnConnecting{});
  EXPECT_EQ(none.upload, "—");
  EXPECT_EQ(none.download, "—");
  EXPECT_EQ(none.ping, "—");
}

TEST(TvLocationPill, NamesTheNodeOnlyWhileConnected) {
  // The status is "connecting" here, so the test also holds the pill to the state's type and not
  // to its status.
  VpnConnected state = connectedWith("connecting");
  state.connection.node.countryName = "Germany";
  state.connection.node.city = "Frankfurt";
  // The expected text comes from locationDisplayName itself, so this checks which node is named
  // and not how the name is put together.
  EXPECT_EQ(tvLocationPill(state), locationDisplayName(state.connection.node));
  EXPECT_EQ(tvLocationPill(VpnDisconnecting{}), std::nullopt);
}

}  // namespace
}  // namespace morvane
