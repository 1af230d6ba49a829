#pragma once

#include <array>

namespace morvane {

// The rates (Mbit/s) marked on the speed gauge; the nine segments between
// them have equal lengths on the dial.
inline constexpr std::array<double, 10> speedMarks{0, 1, 5, 10, 25, 50, 100, 250, 500, 1000};

// Where a rate in Mbit/s lies on the dial, 0..1: 1 at 1/9, 10 at 3/9, 100 at
// 6/9, 1000 and above at the end.
double gaugeFraction(double mbps);

}  // namespace morvane
