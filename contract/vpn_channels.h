#pragma once

// The three named channels between the app and the host. All use the
// standard method codec.
namespace contract::channel {

// Method channel: the app calls, the host replies.
inline constexpr const char* kMethods = "com.quorlin/vpn";
// Event channel, host to app: status events.
inline constexpr const char* kStatusEvents = "com.quorlin/vpn/events";
// Event channel, host to app: statistics events.
inline constexpr const char* kStatsEvents = "com.quorlin/vpn/stats";

}  // namespace contract::channel
