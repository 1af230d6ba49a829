/*
 * Finds the segment of speedMarks that holds the rate and interpolates linearly inside it.
 */
#include "app/speedtest/gauge_fraction.h"

#include <algorithm>

namespace morvane {

double gaugeFraction(double mbps) {
  // Negated so that NaN, which fails any comparison, also gives 0.
  if (!(mbps > 0)) return 0;
  constexpr int kSegments = int(speedMarks.size()) - 1;
  for (int j = 0; j < kSegments; ++j) {
    const double low = speedMarks[size_t(j)];
    const double high = speedMarks[size_t(j) + 1];
    // For 75, j is 5 (50 to 100), giving (5 + 0.5) / 9.
    if (mbps <= high) return (j + std::clamp((mbps - low) / (high - low), 0.0, 1.0)) / kSegments;
  }
  return 1;
}

}  // namespace morvane
