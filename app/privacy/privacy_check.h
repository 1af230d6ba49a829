#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "app/connection/vpn_state.h"

namespace morvane {

class AppL10n;

// One row of the privacy status page.
struct PrivacyCheck {
  QString title;
  QString detail;
  bool ok = false;

  bool operator==(const PrivacyCheck&) const = default;
};

// What the checks are computed from.
struct PrivacyInputs {
  bool connected = false;
  bool killSwitch = false;
  bool adBlocking = false;
};

// Connected only with a tunnel up whose connection says "connected".
bool isPrivacyConnected(const VpnState& state);

// The six checks, in the page's order.
std::vector<PrivacyCheck> privacyChecks(const AppL10n& texts, const PrivacyInputs& inputs);

// The share of passed checks out of 100, halves rounded away from zero.
int privacyScore(const std::vector<PrivacyCheck>& checks);

enum class PrivacyBand { atRisk, partiallyProtected, stronglyProtected };

PrivacyBand privacyBand(int score);
QColor privacyBandColour(PrivacyBand band);
QString privacyBandText(const AppL10n& texts, PrivacyBand band);

namespace privacy_colours {
inline const QColor kGreen = QColor::fromRgb(0x22C55E);
inline const QColor kAmber = QColor::fromRgb(0xF59E0B);
inline const QColor kRed = QColor::fromRgb(0xEF4444);
}  // namespace privacy_colours

}  // namespace morvane
