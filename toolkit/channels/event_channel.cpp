/*
 * Serves the host side of an event stream: "listen" and "cancel" calls from the app drive a
 * StreamHandler, and its EventSink sends envelopes back on the same channel name. A sink and the
 * channel's state share an atomic flag, which is how a cancel silences a sink that the handler
 * still holds.
 */
#include "toolkit/channels/event_channel.h"

#include "toolkit/channels/method_result.h"

namespace toolkit {

EventSink::EventSink(BinaryMessenger& messenger, std::string channel,
                     std::shared_ptr<const std::atomic<bool>> listening)
    : messenger_(messenger), channel_(std::move(channel)), listening_(std::move(listening)) {}

void EventSink::Success(const EncodableValue& event) {
  Send(StandardMethodCodec::EncodeSuccessEnvelope(event));
}

void EventSink::Error(const std::string& code, const std::string& message,
                      const EncodableValue& details) {
  Send(StandardMethodCodec::EncodeErrorEnvelope(code, message, details));
}

// The empty message marks the end. It leaves the flag as it is, so the app's "cancel" is still
// accepted afterwards.
void EventSink::EndOfStream() { Send({}); }

void EventSink::Send(std::vector<uint8_t> envelope) {
  // Checked on the sending thread, so an event that passes just before a cancel may still go out.
  if (*listening_) messenger_.Send(channel_, std::move(envelope));
}

// Lives in the messenger's handler, so a call in flight never outlives it.
struct EventChannel::State {
  std::unique_ptr<StreamHandler> handler;
  // One flag per listen: a sink from an earlier listen stays silent for good.
  std::shared_ptr<std::atomic<bool>> listening;

  void StopListening() {
    if (listening) *listening = false;
    listening.reset();
  }
};

EventChannel::EventChannel(BinaryMessenger& messenger, std::string name)
    : messenger_(messenger), name_(std::move(name)) {}

EventChannel::~EventChannel() { messenger_.SetMessageHandler(name_, {}); }

void EventChannel::SetStreamHandler(std::unique_ptr<StreamHandler> handler) {
  if (!handler) {
    messenger_.SetMessageHandler(name_, {});
    return;
  }
  // A new handler starts with fresh state and no active listen.
  auto state = std::make_shared<State>();
  state->handler = std::move(handler);
  messenger_.SetMessageHandler(
      name_, [state, &messenger = messenger_, name = name_](std::vector<uint8_t> message,
                                                            BinaryReply reply) {
        // Built before decoding, so the early returns below leave it unanswered and the app gets
        // the empty reply.
        MethodResult result(std::move(reply));
        MethodCall call;
        try {
          call = StandardMethodCodec::DecodeMethodCall(message);
        } catch (const CodecError&) {
          return;
        }
        std::optional<MethodError> error;
        if (call.method == "listen") {
          // A repeated "listen" ends the old stream first, so the handler sees a cancel between
          // two listens. The result of that cancel is ignored.
          if (state->listening) {
            state->StopListening();
            state->handler->OnCancel(EncodableValue());
          }
          // Set before OnListen, so the handler may send events from within it.
          state->listening = std::make_shared<std::atomic<bool>>(true);
          error = state->handler->OnListen(
              call.arguments, std::make_unique<EventSink>(messenger, name, state->listening));
          if (error) state->StopListening();
        } else if (call.method == "cancel") {
          if (!state->listening) {
            result.Error("error", "No active stream to cancel");
            return;
          }
          // Silenced first: what the handler sends during OnCancel is dropped, and an error from
          // it does not revive the stream.
          state->StopListening();
          error = state->handler->OnCancel(call.arguments);
        } else {
          return;
        }
        if (error) {
          result.Error(error->code, error->message, error->details);
        } else {
          result.Success();
        }
      });
}

}  // namespace toolkit
