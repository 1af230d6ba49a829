/*
 * Turns a phase and the ping results into the texts shown on the page.
 */
#include "app/speedtest/speed_test_text.h"

#include <cmath>

#include "app/l10n/app_l10n.h"
#include "app/speedtest/speed_look.h"

namespace morvane {

QString phaseName(const AppL10n& texts, SpeedTestPhase phase) {
  switch (phase) {
    case SpeedTestPhase::ping:
      return texts.ping();
    case SpeedTestPhase::download:
      return texts.download();
    case SpeedTestPhase::upload:
      return texts.upload();
    case SpeedTestPhase::idle:
    case SpeedTestPhase::done:
      // Listed instead of a default, so the compiler can warn when a new phase is not handled.
      break;
  }
  return {};
}

QString speedSummaryLine(const AppL10n& texts, std::optional<int> jitterMs, std::optional<double> lossPercent) {
  // Loss marks the end of the ping phase because it has a value even when no probe was answered,
  // unlike jitter.
  if (!lossPercent) return texts.tapToTestConnection();
  // Halves away from zero: 12.5 % shows as 13 %.
  const long loss = std::lround(*lossPercent);
  return texts.jitter() + QLatin1Char(' ') + formatMilliseconds(jitterMs) + QStringLiteral(" ms   ·   ") +
         texts.loss() + QLatin1Char(' ') + QString::number(loss) + QStringLiteral("%   ·   via Cloudflare");
}

}  // namespace morvane
