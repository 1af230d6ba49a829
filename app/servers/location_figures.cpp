/*
 * Maps latency and load to a colour and a text; the colours use the exact value, so rounding never
 * moves a limit.
 */
#include "app/servers/location_figures.h"

#include <cmath>

namespace morvane {

QColor latencyColour(int milliseconds) {
  if (milliseconds < 120) return figure_colours::good;
  if (milliseconds < 250) return figure_colours::fair;
  return figure_colours::poor;
}

QString latencyText(int milliseconds) { return QString::number(milliseconds) + QStringLiteral(" ms"); }

QColor loadColour(double percent) {
  // Comparisons with NaN are false, so it falls through to red.
  if (percent < 50) return figure_colours::good;
  if (percent < 80) return figure_colours::fair;
  return figure_colours::poor;
}

QString loadText(double percent) {
  // Checked first, because llround has no defined result for NaN.
  if (std::isnan(percent)) return QStringLiteral("NaN%");
  // Halves round away from zero: 49.5 gives "50%".
  return QString::number(std::llround(percent)) + QLatin1Char('%');
}

}  // namespace morvane
