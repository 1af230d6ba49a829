/*
 * Answers the host's method channel from a small model of the tunnel and sends the events that go
 * with it. A call passes through State::handle, which records it, looks for a scripted reply and
 * only then runs the modelled behaviour. One mutex covers the script, the call log, the tunnel
 * flag and both event sinks, and stays locked while replies and events go out, so a public method
 * used from another thread takes effect wholly before or after a call.
 */
#include "contract/testing/fake_vpn_host.h"

#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

namespace contract {
namespace {

using toolkit::EncodableList;
using toolkit::EncodableMap;
using toolkit::EncodableValue;

// Failures up to arming the kill switch happen before the running core is
// stopped; from the launch on, no tunnel is left.
bool failsBeforeLaunch(const error::ConnectFailure& failure) {
  // Compares the reason's text, not its address. kDnsFailed gives true; kAdapterTimeout is not in
  // the list and gives false.
  for (const auto& early : {error::kInvalidConfig, error::kDnsFailed, error::kFirewallFailed}) {
    if (std::strcmp(failure.reason, early.reason) == 0) return true;
  }
  return false;
}

// Checks types only: an empty string or text that is no valid config passes.
bool hasTextConfig(const EncodableValue& arguments) {
  const EncodableValue* config = arguments.Find(arg::kConfig);
  return arguments.Is<EncodableMap>() && config != nullptr && config->Is<std::string>();
}

}  // namespace

// Shared with the channel handlers, which may still run on the host's thread
// while the fake goes away.
struct FakeVpnHost::State {
  // Guards all the members below. It is not recursive: handle and the stream handlers take it
  // themselves, while sink, sendStatus and connect expect it held and must not lock it again.
  mutable std::mutex mutex;
  // Taken from the front by connect. A call with bad arguments or a scripted reply uses none up.
  std::deque<error::ConnectFailure> connectFailures;
  std::map<std::string, Reply> replies;
  std::vector<toolkit::MethodCall> calls;
  bool running = false;
  // Null while the app does not listen on that stream.
  std::unique_ptr<toolkit::EventSink> statusSink;
  std::unique_ptr<toolkit::EventSink> statsSink;

  // Returns a reference so that the stream handlers can set or clear the sink through it. Callers
  // hold the lock.
  std::unique_ptr<toolkit::EventSink>& sink(Stream stream) {
    return stream == Stream::status ? statusSink : statsSink;
  }

  // Callers hold the lock.
  void sendStatus(std::string_view status, std::string_view reason) {
    if (!statusSink) return;
    // The error key is sent every time; an empty reason becomes a null value, not a missing key.
    statusSink->Success(EncodableMap{
        {status_event::kStatus, std::string(status)},
        {status_event::kError, reason.empty() ? EncodableValue() : EncodableValue(std::string(reason))},
    });
  }

  void handle(const toolkit::MethodCall& call, toolkit::MethodResult& result) {
    std::lock_guard lock(mutex);
    // Recorded before anything is decided, so scripted, rejected and unknown calls show up in
    // calls() as well.
    calls.push_back(call);
    // A scripted reply bypasses the model: a scripted success for connect leaves the tunnel flag
    // as it was.
    if (const auto scripted = replies.find(call.method); scripted != replies.end()) {
      answer(scripted->second, result);
      return;
    }
    const std::string& name = call.method;
    if (name == method::kConnect || name == method::kSwitchServer) {
      connect(call.arguments, result);
    } else if (name == method::kDisconnect) {
      // Sent whether or not a tunnel runs.
      sendStatus(status::kDisconnecting, {});
      running = false;
      sendStatus(status::kIdle, {});
      result.Success();
    } else if (name == method::kPrepare || name == method::kIsIgnoringBatteryOptimizations) {
      result.Success(true);
    } else if (name == method::kIsRunning) {
      result.Success(running);
    } else if (name == method::kGetInstalledApps) {
      result.Success(EncodableList{});
    } else if (name == method::kSetKillSwitch || name == method::kSetSplitTunneling ||
               name == method::kSetAutoConnect || name == method::kRequestDisableBatteryOptimization ||
               name == method::kOpenVpnSettings || name == method::kGetDeviceId) {
      result.Success();
    } else {
      result.NotImplemented();
    }
  }

  // Serves connect and switchServer alike. The arguments are checked first, so a bad call leaves a
  // running tunnel and the queued failures untouched.
  void connect(const EncodableValue& arguments, toolkit::MethodResult& result) {
    if (!hasTextConfig(arguments)) {
      result.Error(error::kInvalidArgs.code, error::kInvalidArgs.message);
      return;
    }
    sendStatus(status::kConnecting, {});
    if (connectFailures.empty()) {
      running = true;
      sendStatus(status::kConnected, {});
      result.Success();
      return;
    }
    const error::ConnectFailure failure = connectFailures.front();
    connectFailures.pop_front();
    // A failure never starts a tunnel, it can only keep one: with a tunnel up, kDnsFailed leaves
    // running true and kAdapterTimeout makes it false; with none up, it stays false either way.
    running = running && failsBeforeLaunch(failure);
    // The error goes out before the "failed" event, while on success the events go before the
    // reply. Tests rely on both orders.
    result.Error(failure.code, failure.message);
    sendStatus(status::kFailed, failure.reason);
  }

  static void answer(const Reply& reply, toolkit::MethodResult& result) {
    if (const auto* value = std::get_if<EncodableValue>(&reply)) {
      result.Success(*value);
    } else if (const auto* error = std::get_if<ErrorReply>(&reply)) {
      result.Error(error->code, error->message);
    } else {
      result.NotImplemented();
    }
  }

  // Both callbacks hold a share of the state, so it outlives the fake for as long as a handler
  // exists. Returning nullopt accepts the request. A second listen replaces the earlier sink.
  static std::unique_ptr<toolkit::StreamHandler> streamHandler(std::shared_ptr<State> self, Stream stream) {
    return std::make_unique<toolkit::StreamHandlerFunctions>(
        [self, stream](const EncodableValue&,
                       std::unique_ptr<toolkit::EventSink> newSink) -> std::optional<toolkit::MethodError> {
          std::lock_guard lock(self->mutex);
          self->sink(stream) = std::move(newSink);
          return std::nullopt;
        },
        [self, stream](const EncodableValue&) -> std::optional<toolkit::MethodError> {
          std::lock_guard lock(self->mutex);
          self->sink(stream).reset();
          return std::nullopt;
        });
  }
};

FakeVpnHost::FakeVpnHost(toolkit::BinaryMessenger& hostMessenger)
    : state_(std::make_shared<State>()),
      methodChannel_(hostMessenger, channel::kMethods),
      statusChannel_(hostMessenger, channel::kStatusEvents),
      statsChannel_(hostMessenger, channel::kStatsEvents) {
  // Captures the state, not the fake itself. The result object ends with this function, so handle
  // has to answer before it returns.
  methodChannel_.SetMethodCallHandler(
      [state = state_](const toolkit::MethodCall& call, std::unique_ptr<toolkit::MethodResult> result) {
        state->handle(call, *result);
      });
  statusChannel_.SetStreamHandler(State::streamHandler(state_, Stream::status));
  statsChannel_.SetStreamHandler(State::streamHandler(state_, Stream::stats));
}

FakeVpnHost::~FakeVpnHost() = default;

void FakeVpnHost::failNextConnect(const error::ConnectFailure& failure) {
  std::lock_guard lock(state_->mutex);
  state_->connectFailures.push_back(failure);
}

void FakeVpnHost::setReply(const std::string& method, Reply reply) {
  std::lock_guard lock(state_->mutex);
  // A later reply for the same method replaces the earlier one. The name is not checked, so
  // methods outside the contract can be scripted too.
  state_->replies.insert_or_assign(method, std::move(reply));
}

std::vector<toolkit::MethodCall> FakeVpnHost::calls() const {
  std::lock_guard lock(state_->mutex);
  // A copy, so the caller can read it while further calls come in.
  return state_->calls;
}

bool FakeVpnHost::tunnelRunning() const {
  std::lock_guard lock(state_->mutex);
  return state_->running;
}

bool FakeVpnHost::isListening(Stream stream) const {
  std::lock_guard lock(state_->mutex);
  return state_->sink(stream) != nullptr;
}

void FakeVpnHost::sendStatus(std::string_view status, std::string_view reason) {
  std::lock_guard lock(state_->mutex);
  // Sends the event and nothing more: "connected" sent this way does not make tunnelRunning true.
  state_->sendStatus(status, reason);
}

void FakeVpnHost::sendStats(std::int64_t upload, std::int64_t download, std::int32_t latency,
                            std::int64_t uptimeSec) {
  // Each number takes the type the contract declares for its field, so its width on the wire does
  // not depend on how small the value is.
  sendEvent(Stream::stats, EncodableMap{
                               {stats::kUpload.name, decltype(stats::kUpload)::Value{upload}},
                               {stats::kDownload.name, decltype(stats::kDownload)::Value{download}},
                               {stats::kLatency.name, decltype(stats::kLatency)::Value{latency}},
                               {stats::kUptimeSec.name, decltype(stats::kUptimeSec)::Value{uptimeSec}},
                           });
}

void FakeVpnHost::sendEvent(Stream stream, const EncodableValue& event) {
  std::lock_guard lock(state_->mutex);
  if (auto& sink = state_->sink(stream)) sink->Success(event);
}

void FakeVpnHost::sendError(Stream stream, const std::string& code, const std::string& message) {
  std::lock_guard lock(state_->mutex);
  // The sink stays in place, so events can follow an error.
  if (auto& sink = state_->sink(stream)) sink->Error(code, message);
}

}  // namespace contract
