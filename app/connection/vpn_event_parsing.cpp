/*
 * Turns loosely typed host events into status and statistics values. Each parser first checks that
 * the event is a map, then reads its fields through a helper that gives a default for a missing or
 * null value and throws Malformed for one of the wrong type. The parsers catch that and return
 * none, so one bad field drops the whole event.
 */
#include "app/connection/vpn_event_parsing.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "contract/vpn_stats_events.h"
#include "contract/vpn_status_events.h"

namespace morvane {
namespace {

// Internal signal from the field readers to the two parsers; it does not leave them.
struct Malformed {};

std::optional<std::string> optionalEventText(const toolkit::EncodableValue& event, const char* key) {
  const toolkit::EncodableValue* value = event.Find(key);
  if (value == nullptr || value->IsNull()) return std::nullopt;
  if (const auto* text = value->If<std::string>()) return *text;
  throw Malformed{};
}

// Doubles outside the 64-bit range (and NaN) have no integer value.
std::int64_t integerOrZero(const toolkit::EncodableValue& event, const char* key) {
  const toolkit::EncodableValue* value = event.Find(key);
  if (value == nullptr || value->IsNull()) return 0;
  if (value->IsInteger()) return value->LongValue();
  if (const auto* number = value->If<double>()) {
    const double whole = std::trunc(*number);
    // Both bounds are exact doubles. 2^63 itself is excluded, being one more than the largest
    // 64-bit integer, and NaN fails both comparisons and so reaches the throw.
    if (whole >= -0x1p63 && whole < 0x1p63) return static_cast<std::int64_t>(whole);
  }
  throw Malformed{};
}

}  // namespace

std::optional<VpnStatusEvent> parseStatusEvent(const toolkit::EncodableValue& event) {
  if (!event.Is<toolkit::EncodableMap>()) return std::nullopt;
  try {
    const auto status = optionalEventText(event, contract::status_event::kStatus);
    const auto error = optionalEventText(event, contract::status_event::kError);
    // A status that is present but unknown is not malformed here: its text goes to
    // parseVpnStatus(), which picks the value.
    VpnStatusEvent parsed{status ? parseVpnStatus(*status) : VpnTunnelStatus::idle, std::nullopt};
    if (error) parsed.error = QString::fromStdString(*error);
    return parsed;
  } catch (const Malformed&) {
    return std::nullopt;
  }
}

std::optional<VpnTrafficStats> parseStatsEvent(const toolkit::EncodableValue& event) {
  if (!event.Is<toolkit::EncodableMap>()) return std::nullopt;
  namespace keys = contract::stats;
  try {
    return VpnTrafficStats{
        .upload = integerOrZero(event, keys::kUpload.name),
        .download = integerOrZero(event, keys::kDownload.name),
        .latency = integerOrZero(event, keys::kLatency.name),
        .uptime = std::chrono::seconds(integerOrZero(event, keys::kUptimeSec.name)),
    };
  } catch (const Malformed&) {
    return std::nullopt;
  }
}

}  // namespace morvane
