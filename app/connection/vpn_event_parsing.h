#pragma once

#include <optional>

#include "app/connection/vpn_status_event.h"
#include "app/connection/vpn_traffic_stats.h"
#include "toolkit/codec/encodable_value.h"

namespace morvane {

// A status event of the host, or none for a malformed one: not a map, or a
// status or error that is neither a text nor null. A missing status reads as
// idle.
std::optional<VpnStatusEvent> parseStatusEvent(const toolkit::EncodableValue& event);

// A statistics event of the host, or none for a malformed one: not a map, or
// a value that is not a number. A missing value reads as 0; a fraction is cut
// off.
std::optional<VpnTrafficStats> parseStatsEvent(const toolkit::EncodableValue& event);

}  // namespace morvane
