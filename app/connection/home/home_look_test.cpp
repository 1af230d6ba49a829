/*
 * Checks the functions that turn a VpnState into the home page's texts, colours and figures, with
 * no widget or bloc involved. connectedWith() supplies the VpnConnected states and texts() the
 * translations, and most tests walk through a table or a list of states. The English texts are
 * written out in full, while the German tests mostly compare with what the translations return, so
 * they check which text is chosen and not its wording.
 */
#include "app/connection/home/home_look.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <memory>

#include "app/l10n/app_l10n.h"
#include "app/l10n/app_l10n_delegate.h"

namespace morvane {
namespace {

// The texts live as long as the returned pointer. In a call such as connectSectionLook(state,
// *texts()) the temporary lasts to the end of the full expression, which is long enough for the
// look to be built.
std::shared_ptr<const AppL10n> texts(QLocale::Language language = QLocale::English) {
  return AppL10n::delegate().load(QLocale(language)).result();
}

// Everything but the status and the statistics is fixed, so two states made here differ only in
// what the test passes; the comparison tests rely on that. The node's name, "Frankfurt 1", is not
// the text expected on the card, so a card showing the bare name would be caught.
VpnConnected connectedWith(const QString& status, ConnectionStats stats = {}) {
  ServerLocation node;
  node.id = QStringLiteral("node-1");
  node.name = QStringLiteral("Frankfurt 1");
  node.country = QStringLiteral("DE");
  node.countryName = QStringLiteral("Germany");
  node.city = QStringLiteral("Frankfurt");
  // A fixed moment rather than the current time, so that states made at different times carry the
  // same start.
  const QDateTime started = QDateTime::fromSecsSinceEpoch(1'700'000'000);
  return VpnConnected{ActiveConnection{"c-1", node, "vless_reality", status, started}, stats};
}

// One state and all that the connect section must show for it.
struct LookRow {
  const char* name;
  VpnState state;
  bool connected, connecting, disconnecting;
  QColor colour;
  const char* label;
  const char* status;  // as written: the button's description
  const char* button;  // the button's name: what a tap does
  std::optional<QString> caption;
  const char* line;  // empty: the timer
  double opacity;
  ConnectTap tap;
};

// VpnConnected stands in three rows because its status decides: "connected" is green, "connecting"
// is amber and busy, and another status looks like a plain disconnected state. Preparing and error
// repeat the disconnected row's values.
TEST(ConnectSectionLookTest, EachStateOfTheTable) {
  const QString ip = QStringLiteral("Your real IP is visible");
  const LookRow rows[] = {
      {"connected", connectedWith("connected"), true, false, false, home_colours::kGreen, "PROTECTED", "Protected",
       "Disconnect", std::nullopt, "", 1.0, ConnectTap::Disconnect},
      {"connected, still connecting", connectedWith("connecting"), false, true, false, home_colours::kAmber,
       "CONNECTING…", "Connecting…", "Tap to Connect", "CONNECTING…", "Your real IP is visible", 0.85,
       ConnectTap::Nothing},
      {"connected, other status", connectedWith("stale"), false, false, false, home_colours::kRed, "EXPOSED",
       "Exposed", "Tap to Connect", "TAP TO CONNECT", "Your real IP is visible", 0.6, ConnectTap::Connect},
      {"connecting", VpnConnecting{}, false, true, false, home_colours::kAmber, "CONNECTING…", "Connecting…",
       "Tap to Connect", "CONNECTING…", "Your real IP is visible", 0.85, ConnectTap::Nothing},
      {"disconnecting", VpnDisconnecting{}, false, false, true, home_colours::kAmber, "DISCONNECTING…",
       "Disconnecting…", "Tap to Connect", "TAP TO CONNECT", "Your real IP is visible", 0.85, ConnectTap::Nothing},
      {"disconnected", VpnDisconnected{}, false, false, false, home_colours::kRed, "EXPOSED", "Exposed",
       "Tap to Connect", "TAP TO CONNECT", "Your real IP is visible", 0.6, ConnectTap::Connect},
      {"preparing", VpnPreparing{}, false, false, false, home_colours::kRed, "EXPOSED", "Exposed", "Tap to Connect",
       "TAP TO CONNECT", "Your real IP is visible", 0.6, ConnectTap::Connect},
      {"error", VpnError{"Tunnel error."}, false, false, false, home_colours::kRed, "EXPOSED", "Exposed",
       "Tap to Connect", "TAP TO CONNECT", "Your real IP is visible", 0.6, ConnectTap::Connect},
  };
  const auto english = texts();
  for (const LookRow& row : rows) {
    SCOPED_TRACE(row.name);
    const ConnectSectionLook look = connectSectionLook(row.state, *english);
    EXPECT_EQ(look.connected, row.connected);
    EXPECT_EQ(look.connecting, row.connecting);
    EXPECT_EQ(look.disconnecting, row.disconnecting);
    // busy() is derived from two flags, so it has no column of its own.
    EXPECT_EQ(look.busy(), row.connecting || row.disconnecting);
    EXPECT_EQ(look.colour, row.colour);
    EXPECT_EQ(look.statusLabel, row.label);
    EXPECT_EQ(look.status, row.status);
    EXPECT_EQ(look.buttonName, row.button);
    // Compared as optionals: the connected row expects no caption at all, which differs from an
    // empty one.
    EXPECT_EQ(look.caption, row.caption);
    EXPECT_EQ(look.line, row.line);
    // A start time must be there in the connected row and in no other, so a tunnel still marked
    // "connecting" runs no timer.
    EXPECT_EQ(look.timerStart.has_value(), row.connected);
    EXPECT_DOUBLE_EQ(look.logoOpacity, row.opacity);
    EXPECT_EQ(look.tap, row.tap);
  }
}

TEST(ConnectSectionLookTest, TheButtonsNameIsInTheLanguage) {
  const auto german = texts(QLocale::German);
  // The German word is written out here, so the test would notice if the English texts were loaded
  // instead; the comparison below could not show that.
  EXPECT_EQ(connectSectionLook(connectedWith("connected"), *german).buttonName, "Trennen");
  EXPECT_EQ(connectSectionLook(VpnDisconnected{}, *german).buttonName, german->tapToConnect());
}

// The start must be the one the connection carries, not the moment at which the look is made.
TEST(ConnectSectionLookTest, TheTimerCountsFromTheConnectionsStart) {
  const VpnConnected state = connectedWith("connected");
  EXPECT_EQ(connectSectionLook(state, *texts()).timerStart, state.connection.startedAt);
}

// The capitals come from the translated text itself, so the expected values are built with the
// same toUpper().
TEST(ConnectSectionLookTest, CapitalsOfTheLanguagesOwnTexts) {
  const auto german = texts(QLocale::German);
  const ConnectSectionLook look = connectSectionLook(VpnDisconnected{}, *german);
  EXPECT_EQ(look.statusLabel, german->statusExposed().toUpper());
  EXPECT_EQ(look.caption, german->tapToConnect().toUpper());
  EXPECT_EQ(look.line, german->realIpVisible());
}

// Three groups by kind of state: no card while connecting or disconnecting, the invitation to
// choose while there is no connection, and the node's place while connected.
TEST(LocationCardLookTest, AbsentWhileMovingTheNodeWhileConnected) {
  EXPECT_FALSE(locationCardLook(VpnConnecting{}).has_value());
  EXPECT_FALSE(locationCardLook(VpnDisconnecting{}).has_value());
  // Each state is wrapped in VpnState because a braced list needs one element type, and the bare
  // alternatives have different ones.
  for (const VpnState& state : {VpnState(VpnDisconnected{}), VpnState(VpnPreparing{}), VpnState(VpnError{"x"})}) {
    const auto look = locationCardLook(state);
    ASSERT_TRUE(look.has_value());
    EXPECT_FALSE(look->connected);
    EXPECT_EQ(look->text, "Choose Location");
  }
  // Both statuses show the node, since the card goes by the kind of state; the connect section
  // would be busy for "connecting".
  for (const char* status : {"connected", "connecting"}) {
    const auto look = locationCardLook(connectedWith(status));
    ASSERT_TRUE(look.has_value());
    EXPECT_TRUE(look->connected);
    EXPECT_EQ(look->text, "Germany, Frankfurt");
  }
}

// No amplitude at all is different from an amplitude of 0.0, which a connected state without
// traffic has in the next test.
TEST(TrafficFiguresTest, DashesUnlessConnected) {
  for (const VpnState& state : {VpnState(VpnDisconnected{}), VpnState(VpnConnecting{}), VpnState(VpnError{"x"})}) {
    const TrafficFigures figures = trafficFigures(state);
    EXPECT_FALSE(figures.waveAmplitude.has_value());
    EXPECT_EQ(figures.upload, "—");
    EXPECT_EQ(figures.download, "—");
    EXPECT_EQ(figures.latency, "—");
  }
}

// The wave is the download over 2'000'000: 1'000'000 gives 0.5, and 5'000'000 gives 2.5, cut to
// 1.0. The byte texts count in steps of 1024: 1'000'000 / 1024 is 976.56, shown as 976.6KB, and
// 5'000'000 / 1'048'576 is 4.77, shown as 4.8MB.
TEST(TrafficFiguresTest, FiguresAndTheWaveFromTheStatistics) {
  struct Row {
    ConnectionStats stats;
    double amplitude;
    const char *upload, *download, *latency;
  };
  // The first row is connected with default statistics and must show zeros, not dashes. The
  // seconds in the other rows appear in none of the figures.
  const Row rows[] = {
      {{}, 0.0, "0B", "0B", "0 ms"},
      {{2048, 1'000'000, 37, std::chrono::seconds(5)}, 0.5, "2.0KB", "976.6KB", "37 ms"},
      {{1, 5'000'000, 120, std::chrono::seconds(9)}, 1.0, "1B", "4.8MB", "120 ms"},
  };
  for (const Row& row : rows) {
    const TrafficFigures figures = trafficFigures(connectedWith("connected", row.stats));
    // An assertion and not an expectation, because the next line dereferences the amplitude.
    ASSERT_TRUE(figures.waveAmplitude.has_value());
    EXPECT_DOUBLE_EQ(*figures.waveAmplitude, row.amplitude);
    EXPECT_EQ(figures.upload, row.upload);
    EXPECT_EQ(figures.download, row.download);
    EXPECT_EQ(figures.latency, row.latency);
  }
}

// `quiet` and `busy` differ in their statistics alone, so they are of one kind and yet count as a
// change of traffic.
TEST(HomeRebuildTest, KindChangesAndNewStatistics) {
  const VpnConnected quiet = connectedWith("connected");
  const VpnConnected busy = connectedWith("connected", {10, 20, 30, std::chrono::seconds(1)});
  EXPECT_TRUE(isOtherKind(VpnDisconnected{}, VpnConnecting{}));
  EXPECT_TRUE(isOtherKind(VpnError{"a"}, VpnDisconnected{}));
  EXPECT_FALSE(isOtherKind(VpnError{"a"}, VpnError{"b"}));
  EXPECT_FALSE(isOtherKind(quiet, busy));
  // The status moves within VpnConnected, which is no change of kind.
  EXPECT_FALSE(isOtherKind(connectedWith("connecting"), quiet));
  EXPECT_TRUE(trafficChanged(quiet, busy));
  // Another status with equal statistics gives the traffic card nothing new.
  EXPECT_FALSE(trafficChanged(quiet, connectedWith("connecting")));
  // A change of kind is enough by itself, whatever the statistics, because the dashes have to give
  // way to figures.
  EXPECT_TRUE(trafficChanged(VpnConnecting{}, quiet));
  // Neither error has statistics, so a new message leaves the figures alone.
  EXPECT_FALSE(trafficChanged(VpnError{"a"}, VpnError{"b"}));
}

}  // namespace
}  // namespace morvane
