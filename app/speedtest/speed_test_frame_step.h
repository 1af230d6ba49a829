#pragma once

#include <QtGlobal>
#include <cstddef>

#include "app/speedtest/speed_test_state.h"

namespace morvane {

inline constexpr std::size_t kHistoryLimit = 150;
inline constexpr qint64 kHistorySampleMs = 70;

// One display frame: the smoothed rate follows the target, the chart takes
// a sample at most every 70 ms during a transfer, the particles move and the
// passed speed marks are counted. True when a further mark was passed.
bool speedTestFrameStep(SpeedTestState& state, qint64 now);

}  // namespace morvane
