/*
 * Sits between the app and the real messenger and keeps a readable record of the VPN traffic,
 * leaving the bytes as they are. Send notes a method call before passing it on and its reply
 * before the app's callback gets it; SetMessageHandler wraps the event handlers in the same way.
 * The mutex guards the record and is released before the inner messenger or a callback runs, so
 * those may call back into the log.
 */
#include "host/vpn_plugin/tests/wire_log.h"

#include <algorithm>

#include "contract/vpn_channels.h"
#include "contract/vpn_methods.h"
#include "contract/vpn_status_events.h"
#include "toolkit/codec/standard_method_codec.h"

namespace morvane::host::testing {

namespace {

// Values other than null, a bool, a string or an integer share one fixed placeholder, so that
// entries can be compared as plain text.
std::string Describe(const toolkit::EncodableValue& value) {
  if (value.IsNull()) return "null";
  if (const bool* flag = value.If<bool>()) return *flag ? "true" : "false";
  if (const std::string* text = value.If<std::string>()) return *text;
  if (value.IsInteger()) return std::to_string(value.LongValue());
  return "<value>";
}

std::string DescribeReply(const std::vector<uint8_t>& reply) {
  // An empty reply stands for a method nobody handled and has no envelope to decode.
  if (reply.empty()) return "not implemented";
  try {
    const toolkit::MethodEnvelope envelope = toolkit::StandardMethodCodec::DecodeEnvelope(reply);
    if (const auto* success = std::get_if<toolkit::MethodSuccess>(&envelope)) return Describe(success->value);
    if (const auto* error = std::get_if<toolkit::MethodError>(&envelope)) return "error " + error->code;
    return "not implemented";
  } catch (const std::exception&) {
    return "undecodable";
  }
}

std::string DescribeStatusEvent(const std::vector<uint8_t>& message) {
  try {
    const toolkit::MethodEnvelope envelope = toolkit::StandardMethodCodec::DecodeEnvelope(message);
    const auto* success = std::get_if<toolkit::MethodSuccess>(&envelope);
    if (success == nullptr) return "event error";
    const toolkit::EncodableValue* status = success->value.Find(contract::status_event::kStatus);
    const toolkit::EncodableValue* error = success->value.Find(contract::status_event::kError);
    std::string entry = "event " + (status ? Describe(*status) : "<no status>");
    // A missing error and a null one read alike: the entry then holds the status alone.
    if (error != nullptr && !error->IsNull()) entry += ": " + Describe(*error);
    return entry;
  } catch (const std::exception&) {
    return "event undecodable";
  }
}

}  // namespace

void WireLog::Send(const std::string& channel, std::vector<uint8_t> message, toolkit::BinaryReply reply) {
  if (channel != contract::channel::kMethods) {
    inner_.Send(channel, std::move(message), std::move(reply));
    return;
  }
  // Kept as the name when decoding fails; the message is still logged and passed on.
  std::string method = "<undecodable>";
  try {
    const toolkit::MethodCall call = toolkit::StandardMethodCodec::DecodeMethodCall(message);
    method = call.method;
    if (method == contract::method::kConnect) {
      const toolkit::EncodableValue* config = call.arguments.Find(contract::arg::kConfig);
      const std::string* text = config ? config->If<std::string>() : nullptr;
      const std::lock_guard lock(mutex_);
      // A connect call without a text configuration clears the earlier one, so the value belongs
      // to the latest decoded connect.
      lastConnectConfig_ = text ? std::optional(*text) : std::nullopt;
    }
  } catch (const std::exception&) {
  }
  // Written before the call goes out, so that even an immediate reply is listed after it.
  Add("call " + method);
  inner_.Send(channel, std::move(message), [this, method, reply = std::move(reply)](std::vector<uint8_t> answer) {
    Add("reply " + method + ": " + DescribeReply(answer));
    if (reply) reply(std::move(answer));
  });
}

void WireLog::SetMessageHandler(const std::string& channel, toolkit::BinaryMessageHandler handler) {
  // An empty handler goes through unwrapped: inside the lambda it would look like a real one and
  // fail when called.
  if (!handler || (channel != contract::channel::kStatusEvents && channel != contract::channel::kStatsEvents)) {
    inner_.SetMessageHandler(channel, std::move(handler));
    return;
  }
  const bool status = channel == contract::channel::kStatusEvents;
  inner_.SetMessageHandler(channel, [this, status, handler = std::move(handler)](std::vector<uint8_t> message,
                                                                               toolkit::BinaryReply reply) {
    if (status) {
      Add(DescribeStatusEvent(message));
    } else {
      const std::lock_guard lock(mutex_);
      ++statsEvents_;
    }
    handler(std::move(message), std::move(reply));
  });
}

std::vector<std::string> WireLog::entries() const {
  const std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> WireLog::after(const std::string& entry) const {
  const std::lock_guard lock(mutex_);
  const auto latest = std::find(entries_.rbegin(), entries_.rend(), entry);
  if (latest == entries_.rend()) return {};
  // The base of a reverse iterator points just past the element found, so the entry itself is left
  // out. With entries a, b, a, c, asking for a gives c.
  return {latest.base(), entries_.end()};
}

std::optional<std::string> WireLog::lastConnectConfig() const {
  const std::lock_guard lock(mutex_);
  return lastConnectConfig_;
}

std::size_t WireLog::statsEvents() const {
  const std::lock_guard lock(mutex_);
  return statsEvents_;
}

void WireLog::Add(std::string entry) {
  const std::lock_guard lock(mutex_);
  entries_.push_back(std::move(entry));
}

}  // namespace morvane::host::testing
