#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "contract/vpn_contract.h"
#include "toolkit/channels/binary_messenger.h"
#include "toolkit/channels/event_channel.h"
#include "toolkit/channels/method_channel.h"
#include "toolkit/codec/encodable_value.h"
#include "toolkit/codec/standard_method_codec.h"

namespace contract {

// A scripted stand-in for the host's VPN plug-in, for tests of the app side.
//
// It serves the three channels on the host side of a messenger (for example
// a MessengerHub over a PlatformThread), so calls reach it on the host's
// thread and its replies and events travel back in the contract's orders:
// - connect or switchServer that succeeds: "connecting", "connected", null;
// - one told to fail: "connecting", the error reply, "failed" with the reason;
// - connect or switchServer without a text config: INVALID_ARGS, no event;
// - disconnect: "disconnecting", "idle", null.
// Like the real host, a connect or switch that fails before the new tunnel
// core would start (invalid_config, dns_failed, firewall_failed) leaves a
// running tunnel running, so isRunning still answers true; any later failure
// leaves no tunnel.
//
// The other methods answer as the real host does: prepare true, isRunning
// whether a tunnel runs, isIgnoringBatteryOptimizations true, getInstalledApps
// an empty list, getDeviceId null, the rest null; an unknown method the
// not-implemented reply. setReply replaces any of these.
//
// Events are sent only while the app listens, as the host does. Every member
// may be called from any thread. Destroy it before the messenger.
class FakeVpnHost {
 public:
  struct ErrorReply {
    std::string code;
    std::string message;
  };
  struct NotImplementedReply {};
  // A value (success), an error, or the not-implemented reply.
  using Reply = std::variant<toolkit::EncodableValue, ErrorReply, NotImplementedReply>;

  enum class Stream { status, stats };

  explicit FakeVpnHost(toolkit::BinaryMessenger& hostMessenger);
  ~FakeVpnHost();
  FakeVpnHost(const FakeVpnHost&) = delete;
  FakeVpnHost& operator=(const FakeVpnHost&) = delete;

  // The next connect or switchServer fails with `failure`; calls take queued
  // failures one each, and succeed once none are left.
  void failNextConnect(const error::ConnectFailure& failure);
  // Every later call of `method` gets `reply` and nothing else happens: for
  // connect, switchServer and disconnect no event is sent either.
  void setReply(const std::string& method, Reply reply);

  // The calls received so far, in order.
  std::vector<toolkit::MethodCall> calls() const;
  bool tunnelRunning() const;
  // Whether the app listens on the stream now.
  bool isListening(Stream stream) const;

  // Events as the host's own threads send them (automatic connects, the
  // statistics thread); dropped when the app does not listen.
  void sendStatus(std::string_view status, std::string_view reason = {});
  void sendStats(std::int64_t upload, std::int64_t download, std::int32_t latency, std::int64_t uptimeSec);
  // Any value, well-formed or not.
  void sendEvent(Stream stream, const toolkit::EncodableValue& event);
  void sendError(Stream stream, const std::string& code, const std::string& message);

 private:
  struct State;
  std::shared_ptr<State> state_;
  toolkit::MethodChannel methodChannel_;
  toolkit::EventChannel statusChannel_;
  toolkit::EventChannel statsChannel_;
};

}  // namespace contract
