#pragma once

#include <QString>
#include <optional>

namespace morvane {

// A rate in Mbit/s for display: one decimal below 100, none from 100 up;
// "—" for none.
QString formatMbps(std::optional<double> mbps);

}  // namespace morvane
