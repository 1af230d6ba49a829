/*
 * Each reply or event that arrives is decoded into one text line and a value and appended to a log
 * shared by the whole client. Call sends a method and blocks until its answer is in, while Listen
 * hooks up the two event channels and blocks until both listens are answered. The callbacks run on
 * the messenger's delivery thread and the tests read from their own, so one mutex guards the log
 * and a condition variable wakes the waits on it. Tests usually note Size() first, trigger
 * something, and pass that mark as `from` to the readers and waits.
 */
#include "host/vpn_plugin/testing/channel_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "contract/vpn_channels.h"
#include "contract/vpn_status_events.h"
#include "toolkit/codec/standard_method_codec.h"

namespace morvane::host::testing {

namespace {

using toolkit::EncodableValue;

// Gives the short form of a value used in log lines: scalars show their content, containers only
// their type, so a line never depends on map or list contents. An integer 7 gives "7", the text
// "7" gives "text 7", and a type without a case here, such as a double, gives "value".
std::string Describe(const EncodableValue& value) {
  if (value.IsNull()) return "null";
  if (const bool* flag = value.If<bool>()) return *flag ? "true" : "false";
  if (value.IsInteger()) return std::to_string(value.LongValue());
  if (const std::string* text = value.If<std::string>()) return "text " + *text;
  if (value.Is<toolkit::EncodableList>()) return "list";
  if (value.Is<toolkit::EncodableMap>()) return "map";
  return "value";
}

// Decodes any envelope, not just a method's reply: Deliver uses it for events and Listen for the
// answers to its listens. Bytes the codec rejects leave the kind at None with a "reply:malformed"
// line, which tells them apart from a timeout in Call, where the line is empty.
CallReply ReplyOf(const std::vector<std::uint8_t>& bytes) {
  CallReply reply;
  toolkit::MethodEnvelope envelope;
  try {
    envelope = toolkit::StandardMethodCodec::DecodeEnvelope(bytes);
  } catch (const toolkit::CodecError& error) {
    reply.line = std::string("reply:malformed ") + error.what();
    return reply;
  }
  if (const auto* success = std::get_if<toolkit::MethodSuccess>(&envelope)) {
    reply.kind = CallReply::Kind::Value;
    reply.value = success->value;
    reply.line = "reply:" + Describe(success->value);
  } else if (const auto* failure = std::get_if<toolkit::MethodError>(&envelope)) {
    reply.kind = CallReply::Kind::Error;
    reply.code = failure->code;
    reply.message = failure->message;
    reply.value = failure->details;
    reply.line = "reply:error " + failure->code + " " + failure->message;
    // The details themselves are kept in `value`; the line only says they exist, so a test
    // comparing lines still notices them.
    if (!failure->details.IsNull()) reply.line += " with details";
  } else {
    reply.kind = CallReply::Kind::NotImplemented;
    reply.line = "reply:not-implemented";
  }
  return reply;
}

// A status event is a map of exactly a text status and a text or null
// error; anything else shows as malformed.
std::string StatusLine(const EncodableValue& event) {
  const auto* map = event.If<toolkit::EncodableMap>();
  const EncodableValue* status = event.Find(contract::status_event::kStatus);
  const EncodableValue* error = event.Find(contract::status_event::kError);
  // With both keys found, a size of 2 rules out extra members.
  if (map == nullptr || map->size() != 2 || status == nullptr || !status->Is<std::string>() || error == nullptr ||
      !(error->IsNull() || error->Is<std::string>())) {
    return "status:malformed " + Describe(event);
  }
  std::string line = "status:" + *status->If<std::string>();
  if (const std::string* reason = error->If<std::string>()) line += " " + *reason;
  return line;
}

}  // namespace

// Held by shared pointer from the client and from each callback that writes to it, so a reply that
// comes after Call gave up, or after the client is gone, still has a live log to go to.
struct ChannelClient::State {
  explicit State(const toolkit::TaskRunner& thread) : appThread(thread) {}

  void Add(Received entry) {
    {
      const std::lock_guard lock(mutex);
      log.push_back(std::move(entry));
    }
    // Notified after the lock is released, so a woken waiter does not run straight into a held
    // mutex.
    changed.notify_all();
  }

  void CheckThread(const char* what) const {
    // A non-fatal failure: the test is marked as failed, but the entry is still logged and waits
    // on it can finish.
    if (!appThread.RunsTasksOnCurrentThread()) ADD_FAILURE() << what << " arrived off the app thread";
  }

  // An event envelope as the channel carries it.
  void Deliver(Received::Kind kind, const std::vector<std::uint8_t>& message) {
    CheckThread("an event");
    // An empty message is how an event channel signals the end of its stream; it is not an
    // envelope and must not reach the decoder.
    if (message.empty()) {
      Add({kind, kind == Received::Kind::Status ? "status:end" : "stats:end", {}});
      return;
    }
    const CallReply envelope = ReplyOf(message);
    if (envelope.kind != CallReply::Kind::Value) {
      // An error the host sent through its sink: the reply's words for it.
      const std::string what = envelope.line.substr(envelope.line.find(':') + 1);
      // Swaps the "reply:" prefix for the channel's own: "reply:error busy later" becomes
      // "status:error busy later". Only the first colon is cut at, so colons in the message
      // survive.
      Add({kind, (kind == Received::Kind::Status ? "status:" : "stats:") + what, {}});
      return;
    }
    Add({kind, kind == Received::Kind::Status ? StatusLine(envelope.value) : "stats", envelope.value});
  }

  // Only a reference: the runner has to outlive every callback that can still arrive, even past
  // the client's own life.
  const toolkit::TaskRunner& appThread;
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  // Only ever appended to, so an index taken from Size() keeps pointing at the same place.
  std::vector<Received> log;
};

ChannelClient::ChannelClient(toolkit::BinaryMessenger& appMessenger, const toolkit::TaskRunner& appThread)
    : messenger_(appMessenger), state_(std::make_shared<State>(appThread)) {}

ChannelClient::~ChannelClient() {
  messenger_.SetMessageHandler(contract::channel::kStatusEvents, {});
  messenger_.SetMessageHandler(contract::channel::kStatsEvents, {});
}

// Must not be called on the app thread: the reply is delivered there, and blocking it would hold
// the reply back until the patience runs out.
CallReply ChannelClient::Call(const std::string& method, const EncodableValue& arguments) {
  struct Waiting {
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<CallReply> reply;
  };
  // On the heap and shared with the callback, because a reply later than the wait would otherwise
  // write into a stack frame that is gone.
  auto waiting = std::make_shared<Waiting>();
  messenger_.Send(contract::channel::kMethods, toolkit::StandardMethodCodec::EncodeMethodCall({method, arguments}),
                  [state = state_, waiting](std::vector<std::uint8_t> bytes) {
                    state->CheckThread("a reply");
                    CallReply reply = ReplyOf(bytes);
                    // Logged before the waiter is woken, so once Call returns, its reply is
                    // already in the log. It also has to precede the move of `reply` below.
                    state->Add({Received::Kind::Reply, reply.line, reply.value});
                    {
                      const std::lock_guard lock(waiting->mutex);
                      waiting->reply = std::move(reply);
                    }
                    waiting->answered.notify_all();
                  });
  std::unique_lock lock(waiting->mutex);
  if (!waiting->answered.wait_for(lock, kPatience, [&] { return waiting->reply.has_value(); })) {
    ADD_FAILURE() << "no reply to " << method;
    return {};
  }
  return *waiting->reply;
}

bool ChannelClient::Listen() {
  struct Listens {
    std::mutex mutex;
    std::condition_variable answered;
    int answers = 0;
    bool allTaken = true;
  };
  auto listens = std::make_shared<Listens>();
  for (const auto& [channel, kind] : {std::pair{contract::channel::kStatusEvents, Received::Kind::Status},
                                      std::pair{contract::channel::kStatsEvents, Received::Kind::Stats}}) {
    // The handler is in place before the listen is sent, so an event the host emits right on
    // accepting it is not lost.
    messenger_.SetMessageHandler(channel, [state = state_, kind](std::vector<std::uint8_t> message,
                                                                 toolkit::BinaryReply reply) {
      reply({});
      state->Deliver(kind, message);
    });
    messenger_.Send(channel, toolkit::StandardMethodCodec::EncodeMethodCall({"listen", {}}),
                    [listens](std::vector<std::uint8_t> bytes) {
                      // Listen answers are only counted, not logged; an error or not-implemented
                      // answer makes Listen return false.
                      const bool taken = ReplyOf(bytes).kind == CallReply::Kind::Value;
                      {
                        const std::lock_guard lock(listens->mutex);
                        ++listens->answers;
                        listens->allTaken = listens->allTaken && taken;
                      }
                      listens->answered.notify_all();
                    });
  }
  std::unique_lock lock(listens->mutex);
  // Both listens are sent before this wait, so one patience covers the two together.
  return listens->answered.wait_for(lock, kPatience, [&] { return listens->answers == 2; }) && listens->allTaken;
}

std::vector<Received> ChannelClient::Log() const {
  const std::lock_guard lock(state_->mutex);
  return state_->log;
}

std::size_t ChannelClient::Size() const {
  const std::lock_guard lock(state_->mutex);
  return state_->log.size();
}

std::vector<std::string> ChannelClient::Lines(std::size_t from) const {
  std::vector<std::string> lines;
  const std::lock_guard lock(state_->mutex);
  // `from` counts entries of the whole log, statistics included; a mark past the end gives an
  // empty result.
  for (std::size_t at = from; at < state_->log.size(); ++at) {
    if (state_->log[at].kind != Received::Kind::Stats) lines.push_back(state_->log[at].line);
  }
  return lines;
}

std::vector<EncodableValue> ChannelClient::Stats(std::size_t from) const {
  std::vector<EncodableValue> events;
  const std::lock_guard lock(state_->mutex);
  for (std::size_t at = from; at < state_->log.size(); ++at) {
    if (state_->log[at].kind == Received::Kind::Stats) events.push_back(state_->log[at].value);
  }
  return events;
}

// `holds` runs with the log's mutex held, so it must look only at the log it is given: calling
// Log(), Size() or another wait on this client from inside it would deadlock. It is tested before
// the first sleep, so a condition already met returns at once.
bool ChannelClient::WaitUntil(const std::function<bool(const std::vector<Received>&)>& holds) const {
  std::unique_lock lock(state_->mutex);
  return state_->changed.wait_for(lock, kPatience, [&] { return holds(state_->log); });
}

bool ChannelClient::WaitForLine(const std::string& line, std::size_t from) const {
  return WaitUntil([&](const std::vector<Received>& log) {
    // Clamped because an iterator beyond end() is undefined: with `from` 5 and 3 entries the
    // search starts at the end and finds nothing until the log grows past the mark.
    return std::any_of(log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())), log.end(),
                       [&](const Received& entry) { return entry.line == line; });
  });
}

bool ChannelClient::WaitForStats(std::size_t count, std::size_t from) const {
  return WaitUntil([&](const std::vector<Received>& log) {
    return static_cast<std::size_t>(std::count_if(log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())),
                                                  log.end(), [](const Received& entry) {
                                                    return entry.kind == Received::Kind::Stats;
                                                  })) >= count;
  });
}

}  // namespace morvane::host::testing
