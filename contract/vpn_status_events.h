#pragma once

// Status events on channel::kStatusEvents: a map {status: text, error: text
// or null}. error is null for every status but "failed", where it holds the
// failure's reason (vpn_errors.h).
namespace contract::status_event {

inline constexpr const char* kStatus = "status";
inline constexpr const char* kError = "error";

}  // namespace contract::status_event

namespace contract::status {

// Last step of disconnect. A receiver also reads a missing or unknown
// status as idle.
inline constexpr const char* kIdle = "idle";
// Known to the receiver; the host never sends it.
inline constexpr const char* kPreparing = "preparing";
// First step of every connect, switch and automatic reconnect.
inline constexpr const char* kConnecting = "connecting";
// The tunnel adapter is up and statistics run; sent before the reply.
inline constexpr const char* kConnected = "connected";
// First step of disconnect.
inline constexpr const char* kDisconnecting = "disconnecting";
// A connect or switch failed, sent after the error reply; or the core of a
// connected tunnel ended by itself (error::kCoreExited).
inline constexpr const char* kFailed = "failed";

}  // namespace contract::status
