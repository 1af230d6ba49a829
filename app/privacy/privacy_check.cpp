/*
 * Turns the connection state and two settings into a checklist, the checklist into a score, and
 * the score into a band with its colour and text. The functions keep no state, and each works only
 * on what it is given.
 */
#include "app/privacy/privacy_check.h"

#include <algorithm>
#include <cmath>

#include "app/l10n/app_l10n.h"

namespace morvane {

bool isPrivacyConnected(const VpnState& state) {
  // get_if gives null for the other states, and && then stops before the status is read.
  const auto* connected = std::get_if<VpnConnected>(&state);
  return connected && connected->connection.status == QLatin1String("connected");
}

std::vector<PrivacyCheck> privacyChecks(const AppL10n& texts, const PrivacyInputs& in) {
  const bool on = in.connected;
  // Ad blocking is the one row whose text and result can differ: enabled without a connection, it
  // does not pass. The last row passes in any case, so the lowest score is 1 of 6, or 17.
  return {
      {texts.vpnConnected(), on ? texts.trafficEncrypted() : texts.youAreExposed(), on},
      {texts.encryption(), on ? QStringLiteral("Nimbrel Protocol · TLS 1.3") : texts.connectToEncrypt(), on},
      {texts.killSwitch(), in.killSwitch ? texts.blocksLeaksIfVpnDrops() : texts.turnOnInSettings(), in.killSwitch},
      {texts.adTrackerBlocking(), in.adBlocking ? texts.blockingAdsTrackers() : texts.disabled(),
       in.adBlocking && on},
      {texts.dnsLeakProtection(), on ? texts.dnsOverHttpsViaTunnel() : texts.activeWhenConnected(), on},
      {texts.noLogsPolicy(), texts.neverLogActivity(), true},
  };
}

int privacyScore(const std::vector<PrivacyCheck>& checks) {
  // Avoids dividing zero by zero.
  if (checks.empty()) return 0;
  const auto passed = std::count_if(checks.begin(), checks.end(), [](const PrivacyCheck& check) { return check.ok; });
  // 4 of 6 gives 66.67 and so 67.
  return int(std::round(double(passed) / double(checks.size()) * 100));
}

PrivacyBand privacyBand(int score) {
  // The limits belong to the upper band: 50 is partially protected, 80 strongly.
  if (score < 50) return PrivacyBand::atRisk;
  if (score < 80) return PrivacyBand::partiallyProtected;
  return PrivacyBand::stronglyProtected;
}

QColor privacyBandColour(PrivacyBand band) {
  switch (band) {
    case PrivacyBand::atRisk:
      return privacy_colours::kRed;
    case PrivacyBand::partiallyProtected:
      return privacy_colours::kAmber;
    case PrivacyBand::stronglyProtected:
      break;
  }
  return privacy_colours::kGreen;
}

QString privacyBandText(const AppL10n& texts, PrivacyBand band) {
  switch (band) {
    case PrivacyBand::atRisk:
      return texts.atRisk();
    case PrivacyBand::partiallyProtected:
      return texts.partiallyProtected();
    case PrivacyBand::stronglyProtected:
      break;
  }
  return texts.stronglyProtected();
}

}  // namespace morvane
