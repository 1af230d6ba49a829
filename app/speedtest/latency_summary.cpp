/*
 * Reduces probe results to a rounded mean, a mean absolute deviation and a loss percentage, in two
 * passes because the deviation needs the finished mean.
 */
#include "app/speedtest/latency_summary.h"

#include <cmath>

namespace morvane {

LatencySummary summarizeProbes(const std::vector<std::optional<int>>& probes) {
  LatencySummary summary;
  if (probes.empty()) return summary;
  double sum = 0;
  int count = 0;
  for (const auto& probe : probes) {
    if (!probe) continue;
    sum += *probe;
    ++count;
  }
  // Set before the early return, so a run without any answer still reports 100; 1 lost of 4 gives
  // 25.
  summary.lossPercent = double(probes.size() - count) / double(probes.size()) * 100;
  if (count == 0) return summary;
  const double mean = sum / count;
  double deviation = 0;
  for (const auto& probe : probes) {
    if (probe) deviation += std::abs(*probe - mean);
  }
  summary.pingMs = int(std::lround(mean));
  summary.jitterMs = int(std::lround(deviation / count));
  return summary;
}

}  // namespace morvane
