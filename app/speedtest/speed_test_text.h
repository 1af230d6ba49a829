#pragma once

#include <QString>
#include <optional>

#include "app/speedtest/speed_test_phase.h"

namespace morvane {

class AppL10n;

// The running phase's name ("Ping", "Download", "Upload"); empty otherwise.
QString phaseName(const AppL10n& texts, SpeedTestPhase phase);

// The line under the screen: the invitation until the ping phase has ended,
// then jitter, loss and the resolver's name.
QString speedSummaryLine(const AppL10n& texts, std::optional<int> jitterMs, std::optional<double> lossPercent);

}  // namespace morvane
