/*
 * Tests the way from connection state and settings to checks, score, band, text and colour,
 * calling the functions directly without widgets. The expected texts are the English ones from the
 * app's own lookup, so a change of wording there has to be repeated here.
 */
#include "app/privacy/privacy_check.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/l10n/app_l10n_lookup.h"

namespace morvane {
namespace {

TEST(PrivacyCheckTest, OnlyATunnelWhoseConnectionSaysConnectedCounts) {
  ActiveConnection connection;
  connection.status = QStringLiteral("connected");
  EXPECT_TRUE(isPrivacyConnected(VpnConnected{connection, {}}));
  // The telling case: the state is still VpnConnected, and only the status text makes the answer
  // false.
  connection.status = QStringLiteral("connecting");
  EXPECT_FALSE(isPrivacyConnected(VpnConnected{connection, {}}));
  EXPECT_FALSE(isPrivacyConnected(VpnConnecting{}));
  EXPECT_FALSE(isPrivacyConnected(VpnDisconnected{}));
}

TEST(PrivacyCheckTest, ScoresAndBandsOfEveryCombination) {
  const std::unique_ptr<AppL10n> texts = lookupAppL10n(QLocale(QLocale::English));
  struct Case {
    PrivacyInputs inputs;
    int score;
    QString band;
    QColor colour;
  };
  // The score is the share of six rows. With everything off only the no-logs row passes, 1 of 6 or
  // 17, and the kill switch makes it 2 of 6 or 33. A connection alone passes 4 of 6 or 67, and one
  // setting more gives 5 of 6 or 83. Ad blocking without a connection adds nothing, so the second
  // case stays at 17.
  const std::vector<Case> cases = {
      {{false, false, false}, 17, "At risk", privacy_colours::kRed},
      {{false, false, true}, 17, "At risk", privacy_colours::kRed},
      {{false, true, true}, 33, "At risk", privacy_colours::kRed},
      {{true, false, false}, 67, "Partially protected", privacy_colours::kAmber},
      {{true, false, true}, 83, "Strongly protected", privacy_colours::kGreen},
      {{true, true, false}, 83, "Strongly protected", privacy_colours::kGreen},
      {{true, true, true}, 100, "Strongly protected", privacy_colours::kGreen},
  };
  for (const Case& c : cases) {
    const int score = privacyScore(privacyChecks(*texts, c.inputs));
    // The inputs are added to the message so that a failure shows which case it came from.
    EXPECT_EQ(score, c.score) << c.inputs.connected << c.inputs.killSwitch << c.inputs.adBlocking;
    EXPECT_EQ(privacyBandText(*texts, privacyBand(score)), c.band) << score;
    EXPECT_EQ(privacyBandColour(privacyBand(score)), c.colour) << score;
  }
}

TEST(PrivacyCheckTest, TheBandsMeetAtFiftyAndEighty) {
  // Each limit is tried with the last value below it and the first one on it, where a < changed to
  // <= would show. Six checks cannot produce a score of 49 or 79, so privacyBand is called
  // directly.
  const std::vector<std::pair<int, PrivacyBand>> cases = {{0, PrivacyBand::atRisk},
                                                          {49, PrivacyBand::atRisk},
                                                          {50, PrivacyBand::partiallyProtected},
                                                          {79, PrivacyBand::partiallyProtected},
                                                          {80, PrivacyBand::stronglyProtected},
                                                          {100, PrivacyBand::stronglyProtected}};
  for (const auto& [score, band] : cases) EXPECT_EQ(privacyBand(score), band) << score;
}

TEST(PrivacyCheckTest, TheTextsOfEachCheckFollowItsCondition) {
  const std::unique_ptr<AppL10n> texts = lookupAppL10n(QLocale(QLocale::English));
  const std::vector<PrivacyCheck> off = privacyChecks(*texts, {false, false, false});
  // All three inputs change at once; the no-logs row is the one that stays the same in both lists.
  const std::vector<PrivacyCheck> on = privacyChecks(*texts, {true, true, true});
  const std::vector<PrivacyCheck> expectedOff = {
      {"VPN Connected", "You are exposed", false},
      {"Encryption", "Connect to encrypt", false},
      {"Kill Switch", "Turn on in Settings", false},
      {"Ad & Tracker Blocking", "Disabled", false},
      {"DNS Leak Protection", "Active when connected", false},
      {"No-Logs Policy", "We never log your activity", true}};
  const std::vector<PrivacyCheck> expectedOn = {
      {"VPN Connected", "Your traffic is encrypted", true},
      {"Encryption", "Nimbrel Protocol · TLS 1.3", true},
      {"Kill Switch", "Blocks leaks if VPN drops", true},
      {"Ad & Tracker Blocking", "Blocking ads & trackers", true},
      {"DNS Leak Protection", "DNS over HTTPS via tunnel", true},
      {"No-Logs Policy", "We never log your activity", true}};
  // Whole vectors are compared through the defaulted ==, so the order of the rows is checked along
  // with title, detail and result.
  EXPECT_EQ(off, expectedOff);
  EXPECT_EQ(on, expectedOn);
}

}  // namespace
}  // namespace morvane
