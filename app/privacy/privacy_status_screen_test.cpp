/*
 * Tests the privacy page from the settings and connection states that feed it to what its widgets
 * then show. The fixture puts a home page on a router, and open() pushes the privacy page over it
 * and waits until its stored values are read. Settings therefore have to be stored before open(),
 * because the page reads them just once. Later changes reach the page through the connection bloc
 * or by a direct call of showState. The statistics tests also follow the process-wide blocked-ads
 * counter, which the fixture resets before and after each test.
 */
#include "app/privacy/privacy_status_screen.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "app/components/components_test_fixture.h"
#include "app/connection/connection_bloc_test_support.h"
#include "app/privacy/ads_blocked_counter.h"
#include "app/privacy/privacy_blocked_card.h"
#include "app/privacy/privacy_check_row.h"
#include "app/privacy/privacy_score_gauge.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "toolkit/ui/navigation/navigator_view.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

using toolkit::ui::Route;
using toolkit::ui::RouteError;

// The page pushed over "/home" on a router of the test's own, over the real
// connection bloc, the testbed backend and the scripted host.
class PrivacyStatusTest : public ConnectionBlocTest, public ThemedTestWindow {
 protected:
  PrivacyStatusTest()
      : router([](Route&, const RouteError& error) {
          return std::make_unique<QLabel>("Page not found: " + error.description());
        }) {
    // The counter is shared by the whole process, so counts left by an earlier test would
    // otherwise show up in this one.
    AdsBlockedCounter::resetForTesting();
    bloc();
    router.addRoute("/home", [](Route& route) { return std::make_unique<QLabel>(route.location()); });
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new toolkit::ui::NavigatorView(router.navigator(), &window));
    window.resize(430, 900);
    // Gives the navigator a first page, so that the privacy page has something below it to go back
    // to.
    toolkit::waitFor(router.go("/home"));
  }
  ~PrivacyStatusTest() override {
    // Drops a share function set by a test, so that it does not decide the counts of the next one.
    AdsBlockedCounter::setShareForTesting({});
    AdsBlockedCounter::resetForTesting();
  }

  static void storePreference(std::string_view key, bool value) {
    // The inner wait gets the store and the outer one waits for the write, so the value is in
    // place when this returns.
    toolkit::waitFor(toolkit::waitFor(PreferencesStore::instance())->setBool(key, value));
  }
  static void storeTotal(qint64 total) {
    toolkit::waitFor(toolkit::waitFor(PreferencesStore::instance())->setInt(prefs::kAdsBlockedTotal, total));
  }

  // Opens the page and waits for its two reads.
  PrivacyStatusScreen& open() {
    router.navigator().push(std::make_unique<Route>("/home", [this](Route&) -> std::unique_ptr<QWidget> {
      auto screen = std::make_unique<PrivacyStatusScreen>(
          bloc_, router, [this](std::string_view name) { return name != "adBlocking" || adBlocking_; });
      // Keeps a pointer before the ownership passes to the route; as a QPointer it turns null when
      // the page is deleted.
      page = screen.get();
      return screen;
    }));
    show();
    // This wait watches the counter's load only. The kill-switch read has no signal of its own
    // here, which is why settle() follows.
    eventually([] { return AdsBlockedCounter::process().loaded; }, "the blocked total is read");
    settle();
    return *page;
  }

  std::vector<bool> oks() const {
    std::vector<bool> result;
    for (PrivacyCheckRow* row : page->rows()) result.push_back(row->check().ok);
    return result;
  }
  QString band() const { return page->bandLabel()->text(); }
  QColor bandColour() const { return page->bandLabel()->palette().color(QPalette::WindowText); }

  // Whether the icon of the row shows any pixel close to `colour`.
  bool iconShows(PrivacyCheckRow& row, const QColor& colour) {
    // Searches the leftmost 50 columns of the row's picture. The three channel differences are
    // added up to allow for blended edges: differences of 8, 8 and 7 make 23 and match, while 8, 8
    // and 8 make 24 and do not.
    const QImage shot = picture(row);
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < 50; ++x) {
        const QColor pixel = shot.pixelColor(x, y);
        if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                std::abs(pixel.blue() - colour.blue()) < 24) {
          return true;
        }
      }
    }
    return false;
  }

  toolkit::ui::Router router;
  QPointer<PrivacyStatusScreen> page;
};

// One pair of settings with the score it must give before and after connecting, and the band and
// colour expected once connected.
struct ScoreCase {
  bool killSwitch;
  bool adBlocking;
  int disconnectedScore;
  int connectedScore;
  QString connectedBand;
  QColor connectedColour;
};

class PrivacyScoreTest : public PrivacyStatusTest, public testing::WithParamInterface<ScoreCase> {};

// Goes from disconnected to connected and back with the same settings, so the last check also
// shows that nothing of the connected score stays behind.
TEST_P(PrivacyScoreTest, TheScoreFollowsTheConnectionAndTheTwoSettings) {
  const ScoreCase& c = GetParam();
  adBlocking_ = c.adBlocking;
  storePreference(prefs::kKillSwitch, c.killSwitch);
  open();
  EXPECT_EQ(page->killSwitch(), c.killSwitch);
  EXPECT_EQ(page->gauge()->score(), c.disconnectedScore);
  EXPECT_EQ(band(), "At risk");
  EXPECT_EQ(bandColour(), privacy_colours::kRed);
  // Without a connection the third check follows the kill switch alone and the sixth still holds;
  // ad blocking does not count yet, even when it is on.
  EXPECT_EQ(oks(), (std::vector<bool>{false, false, c.killSwitch, false, false, true}));
  EXPECT_EQ(page->blockedCard()->isVisibleTo(&window), c.adBlocking);

  // The page is not told directly: the new state has to reach it through its own subscription to
  // the bloc.
  connectTo();
  EXPECT_EQ(page->gauge()->score(), c.connectedScore);
  EXPECT_EQ(page->gauge()->ring().progress, c.connectedScore / 100.0);
  EXPECT_EQ(page->gauge()->ring().colour, c.connectedColour);
  EXPECT_EQ(band(), c.connectedBand);
  EXPECT_EQ(bandColour(), c.connectedColour);
  EXPECT_EQ(oks(), (std::vector<bool>{true, true, c.killSwitch, c.adBlocking, true, true}));
  EXPECT_EQ(page->rows()[1]->check().detail, "Nimbrel Protocol · TLS 1.3");

  addAndSettle(DisconnectRequested{});
  EXPECT_EQ(page->gauge()->score(), c.disconnectedScore);
}

// The scores are the share of the six checks that hold, rounded. Disconnected, one of six gives 17
// and two give 33. Connected, four hold without either setting and give 67, one setting makes it
// five and 83, and both make it 100.
INSTANTIATE_TEST_SUITE_P(
    Settings, PrivacyScoreTest,
    testing::Values(ScoreCase{false, true, 17, 83, "Strongly protected", privacy_colours::kGreen},
                    ScoreCase{true, true, 33, 100, "Strongly protected", privacy_colours::kGreen},
                    ScoreCase{false, false, 17, 67, "Partially protected", privacy_colours::kAmber},
                    ScoreCase{true, false, 33, 83, "Strongly protected", privacy_colours::kGreen}));

TEST_F(PrivacyStatusTest, AdBlockingWhileNotConnectedSaysSoWithTheWarningIcon) {
  open();
  PrivacyCheckRow& row = *page->rows()[3];
  EXPECT_EQ(row.check().title, "Ad & Tracker Blocking");
  EXPECT_EQ(row.check().detail, "Blocking ads & trackers");
  EXPECT_FALSE(row.check().ok);
  EXPECT_TRUE(iconShows(row, privacy_colours::kAmber));
  EXPECT_FALSE(iconShows(row, privacy_colours::kGreen));
  // The same search does find green in a row whose check holds, so the missing green above is not
  // a failure of the search itself.
  EXPECT_TRUE(iconShows(*page->rows()[5], privacy_colours::kGreen));
}

TEST_F(PrivacyStatusTest, AConnectedStateWhoseConnectionIsNotConnectedCountsAsNotConnected) {
  storePreference(prefs::kKillSwitch, true);
  open();
  ActiveConnection connection = connectTo();
  // The state's type still says connected, but the status inside the connection does not, and the
  // page has to go by the status. Only the kill switch and the sixth check then hold, two of six,
  // which gives 33.
  connection.status = QStringLiteral("connecting");
  page->showState(VpnConnected{connection, {}});
  EXPECT_EQ(page->gauge()->score(), 33);
  EXPECT_EQ(oks(), (std::vector<bool>{false, false, true, false, false, true}));
  EXPECT_EQ(page->rows()[0]->check().detail, "You are exposed");
  EXPECT_EQ(page->rows()[4]->check().detail, "Active when connected");
}

TEST_F(PrivacyStatusTest, TheBlockedTotalIsReadOnceWhenThePageOpens) {
  storeTotal(1234567);
  open();
  EXPECT_EQ(page->blockedCard()->total(), 1234567);
  EXPECT_EQ(page->blockedCard()->accessibleDescription(), "1,234,567");
  connectTo();
  for (int i = 1; i <= 3; ++i) ConnectionBlocTest::host().sendStats(i, i, 10, i);
  // Waits until the counter has taken all three ticks; otherwise the unchanged total below could
  // simply mean that no statistics had arrived yet.
  eventually([] { return AdsBlockedCounter::process().tickCount == 3; }, "three ticks");
  EXPECT_EQ(page->blockedCard()->total(), 1234567);
}

TEST_F(PrivacyStatusTest, TheBlockedCardShowsAlsoAtZero) {
  open();
  EXPECT_TRUE(page->blockedCard()->isVisibleTo(&window));
  EXPECT_EQ(page->blockedCard()->accessibleDescription(), "0");
}

TEST_F(PrivacyStatusTest, BackLeadsToThePageBelow) {
  open();
  // Takes the first button found in the page, and the name check below makes sure that it is the
  // one in the back bar.
  auto* back = page->findChild<QAbstractButton*>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->accessibleName(), "Back");
  QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
  eventually([this] { return router.navigator().depth() == 1; }, "the page is popped");
}

TEST_F(PrivacyStatusTest, StatisticsTickTheCounterInEveryStateWhileAdBlockingIsOn) {
  // Fixes the share at one blocked ad a tick, so that the counter's value equals the number of
  // ticks. The page is never opened here: the counting does not depend on it.
  AdsBlockedCounter::setShareForTesting([] { return 1; });
  for (int i = 1; i <= 4; ++i) ConnectionBlocTest::host().sendStats(i, i, 10, i);
  eventually([] { return AdsBlockedCounter::process().tickCount == 4; }, "four ticks while disconnected");
  EXPECT_EQ(AdsBlockedCounter::process().value, 4);
  EXPECT_EQ(stateName(), "VpnDisconnected");

  connectTo();
  for (int i = 1; i <= 11; ++i) ConnectionBlocTest::host().sendStats(i, i, 10, i);
  // The count stood at 4, and 11 more ticks make 15, at which it returns to 0 and the total is
  // stored. settle() then gives the write time to finish before the value is read back.
  eventually([] { return AdsBlockedCounter::process().tickCount == 0; }, "the fifteenth tick stores");
  settle();
  EXPECT_EQ(toolkit::waitFor(PreferencesStore::instance())->getInt(prefs::kAdsBlockedTotal), 15);
}

TEST_F(PrivacyStatusTest, WithAdBlockingOffStatisticsLeaveTheCounterAndThePageHasNoCard) {
  adBlocking_ = false;
  open();
  EXPECT_FALSE(page->blockedCard()->isVisibleTo(&window));
  // A copy, not a reference, so that the later comparison is against the value from before the
  // statistics.
  const AdsBlockedCounter before = AdsBlockedCounter::process();
  connectTo();
  for (int i = 1; i <= 5; ++i) ConnectionBlocTest::host().sendStats(i, 2 * i, 10, i);
  // The counter is expected to stand still and cannot tell when the statistics are in, so the wait
  // goes by the uptime that the fifth message brings.
  eventually([this] { return connected().stats.uptime == std::chrono::seconds(5); }, "the last statistics arrive");
  EXPECT_EQ(AdsBlockedCounter::process().value, before.value);
  EXPECT_EQ(AdsBlockedCounter::process().tickCount, 0);
}

}  // namespace
}  // namespace morvane
