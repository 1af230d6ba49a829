#pragma once

#include <optional>
#include <vector>

namespace morvane {

// What the ping phase found: the mean connect time and the mean absolute
// deviation from it (whole milliseconds, none without any answer), and the
// share of probes that got no answer.
struct LatencySummary {
  std::optional<int> pingMs;
  std::optional<int> jitterMs;
  double lossPercent = 0;

  bool operator==(const LatencySummary&) const = default;
};

// Each probe's connect time in milliseconds, or none when it was lost.
LatencySummary summarizeProbes(const std::vector<std::optional<int>>& probes);

}  // namespace morvane
