/*
 * Runs tables of host events through the two parsers and compares the whole result, so a case
 * checks the defaults of the fields it leaves out as well. The tables separate two outcomes that
 * are easy to mix up: a missing or null field gives a default, while a field of the wrong type
 * loses the event. Keys are written out as literals, so a changed key in the contract fails here.
 */
#include "app/connection/vpn_event_parsing.h"

#include <gtest/gtest.h>

#include <limits>

namespace morvane {
namespace {

using namespace std::chrono_literals;
using toolkit::EncodableList;
using toolkit::EncodableMap;
using toolkit::EncodableValue;

struct StatusCase {
  const char* name;
  EncodableValue event;
  // None means the event was dropped, which differs from an event that reads as idle.
  std::optional<VpnStatusEvent> expected;
};

TEST(ParseStatusEventTest, ReadsStatusAndErrorAndDropsMalformedEvents) {
  // Only the type of a field can drop an event: "Connected" with a capital is still a text and
  // reads as idle, whereas the number 3 gives none. The non-ASCII reason is given as UTF-8 bytes
  // and must come out decoded as such.
  const std::vector<StatusCase> cases{
      {"connected, null error", EncodableMap{{"status", "connected"}, {"error", EncodableValue()}},
       VpnStatusEvent{VpnTunnelStatus::connected, std::nullopt}},
      {"failed with reason", EncodableMap{{"status", "failed"}, {"error", "dns_failed"}},
       VpnStatusEvent{VpnTunnelStatus::failed, QStringLiteral("dns_failed")}},
      {"letter case differs", EncodableMap{{"status", "Connected"}, {"error", EncodableValue()}},
       VpnStatusEvent{VpnTunnelStatus::idle, std::nullopt}},
      {"no status", EncodableMap{{"error", EncodableValue()}},
       VpnStatusEvent{VpnTunnelStatus::idle, std::nullopt}},
      {"empty map", EncodableMap{}, VpnStatusEvent{VpnTunnelStatus::idle, std::nullopt}},
      {"null status", EncodableMap{{"status", EncodableValue()}},
       VpnStatusEvent{VpnTunnelStatus::idle, std::nullopt}},
      {"preparing", EncodableMap{{"status", "preparing"}},
       VpnStatusEvent{VpnTunnelStatus::preparing, std::nullopt}},
      {"non-ASCII reason", EncodableMap{{"status", "failed"}, {"error", "d\xc3\xa9j\xc3\xa0"}},
       VpnStatusEvent{VpnTunnelStatus::failed, QString::fromUtf8("d\xc3\xa9j\xc3\xa0")}},
      {"numeric status", EncodableMap{{"status", int32_t{3}}}, std::nullopt},
      {"numeric error", EncodableMap{{"status", "failed"}, {"error", int32_t{1}}}, std::nullopt},
      {"not a map", EncodableValue("connected"), std::nullopt},
      {"null event", EncodableValue(), std::nullopt},
      {"list", EncodableList{"connected"}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseStatusEvent(c.event), c.expected) << c.name;
}

// Takes untyped values, so that a case can spoil one field with a null, text or bool and keep the
// other three valid.
EncodableMap statsEvent(EncodableValue upload, EncodableValue download, EncodableValue latency,
                        EncodableValue uptimeSec) {
  return EncodableMap{
      {"upload", upload}, {"download", download}, {"latency", latency}, {"uptimeSec", uptimeSec}};
}

struct StatsCase {
  const char* name;
  EncodableValue event;
  std::optional<VpnTrafficStats> expected;
};

TEST(ParseStatsEventTest, ReadsNumbersWithZeroForMissingOnesAndDropsMalformedEvents) {
  // Needs more than 32 bits: a counter narrowed on its way would come out as 0.
  constexpr int64_t big = int64_t{1} << 40;
  // Fractions are cut towards zero, so -2.5 gives -2 where rounding down would give -3. The value
  // 1e19 lies above 2^63, about 9.22e18, and is refused rather than clamped. A bool does not pass
  // as a number.
  const std::vector<StatsCase> cases{
      {"host's types", statsEvent(big, int64_t{2048}, int32_t{37}, int64_t{3661}),
       VpnTrafficStats{big, 2048, 37, 1h + 1min + 1s}},
      {"no latency",
       EncodableMap{{"upload", int64_t{1}}, {"download", int64_t{2}}, {"uptimeSec", int64_t{3}}},
       VpnTrafficStats{1, 2, 0, 3s}},
      {"empty map", EncodableMap{}, VpnTrafficStats{0, 0, 0, 0s}},
      {"null values", statsEvent(EncodableValue(), EncodableValue(), EncodableValue(), EncodableValue()),
       VpnTrafficStats{0, 0, 0, 0s}},
      {"32-bit counters", statsEvent(int32_t{5}, int32_t{6}, int32_t{7}, int32_t{8}),
       VpnTrafficStats{5, 6, 7, 8s}},
      {"fractions cut off", statsEvent(9.9, -2.5, 12.7, 59.999), VpnTrafficStats{9, -2, 12, 59s}},
      {"text value", statsEvent(int64_t{1}, "2", int32_t{3}, int64_t{4}), std::nullopt},
      {"bool value", statsEvent(int64_t{1}, int64_t{2}, true, int64_t{4}), std::nullopt},
      {"not a number",
       statsEvent(std::numeric_limits<double>::quiet_NaN(), int64_t{2}, int32_t{3}, int64_t{4}),
       std::nullopt},
      {"beyond 64 bits", statsEvent(1e19, int64_t{2}, int32_t{3}, int64_t{4}), std::nullopt},
      {"infinite", statsEvent(int64_t{1}, int64_t{2}, int32_t{3}, -std::numeric_limits<double>::infinity()),
       std::nullopt},
      {"not a map", EncodableValue(int64_t{1}), std::nullopt},
  };
  // A failed case prints its name and the loop goes on to the rest.
  for (const auto& c : cases) EXPECT_EQ(parseStatsEvent(c.event), c.expected) << c.name;
}

}  // namespace
}  // namespace morvane
