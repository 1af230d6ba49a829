/*
 * Shares one host stream among the app's listeners: the first to register sends "listen", the last
 * to leave sends "cancel". Incoming messages are decoded in Deliver and passed to the listeners by
 * Broadcast, as is a refused "listen". The messenger's callbacks and the subscriptions hold the
 * state weakly, so they do nothing once the channel is gone. The listeners are not locked:
 * registering, cancelling and delivery belong on the app's thread.
 */
#include "toolkit/channels/app_event_channel.h"

#include <map>

#include "toolkit/codec/standard_method_codec.h"

namespace toolkit {

struct AppEventChannel::State : std::enable_shared_from_this<State> {
  struct Listener {
    EventListener onEvent;
    ErrorListener onError;
  };

  BinaryMessenger* messenger;
  std::string name;
  // Ids are not reused, so a late cancel cannot remove a newer listener.
  uint64_t nextId = 0;
  std::map<uint64_t, Listener> listeners;

  // The handler is installed before "listen" is sent, so that events the host sends while still
  // handling it find a receiver.
  void Start() {
    std::weak_ptr<State> weak = weak_from_this();
    messenger->SetMessageHandler(name, [weak](std::vector<uint8_t> message, BinaryReply reply) {
      reply({});
      // The locked pointer also keeps the state alive if a listener destroys the channel during
      // delivery.
      if (auto self = weak.lock()) self->Deliver(message);
    });
    messenger->Send(name, StandardMethodCodec::EncodeMethodCall({"listen", {}}),
                    [weak](std::vector<uint8_t> reply) {
                      if (auto self = weak.lock()) self->OnListenReply(reply);
                    });
  }

  // Removing the handler first cuts off events still on their way; the answer to "cancel" is not
  // wanted.
  void Stop() {
    messenger->SetMessageHandler(name, {});
    messenger->Send(name, StandardMethodCodec::EncodeMethodCall({"cancel", {}}));
  }

  void Deliver(const std::vector<uint8_t>& message) {
    if (message.empty()) return;  // The host ended its stream.
    MethodEnvelope envelope;
    try {
      envelope = StandardMethodCodec::DecodeEnvelope(message);
    } catch (const CodecError& error) {
      Broadcast(PlatformException("error", std::string("Malformed event: ") + error.what()));
      return;
    }
    if (auto* success = std::get_if<MethodSuccess>(&envelope)) {
      Broadcast(success->value);
    } else if (auto* failure = std::get_if<MethodError>(&envelope)) {
      Broadcast(PlatformException(failure->code, failure->message, failure->details));
    }
  }

  // Only a refused listen is news to the listeners.
  void OnListenReply(const std::vector<uint8_t>& reply) {
    if (reply.empty()) {
      Broadcast(PlatformException("error", "No stream handler on channel " + name));
      return;
    }
    try {
      const MethodEnvelope envelope = StandardMethodCodec::DecodeEnvelope(reply);
      if (const auto* failure = std::get_if<MethodError>(&envelope)) {
        Broadcast(PlatformException(failure->code, failure->message, failure->details));
      }
    } catch (const CodecError& error) {
      Broadcast(PlatformException("error", std::string("Malformed reply: ") + error.what()));
    }
  }

  // A listener may cancel itself or others while being called: walk a copy.
  void Broadcast(const EncodableValue& event) {
    for (const auto& [id, listener] : std::map(listeners)) {
      // Skips a listener removed earlier in this walk: if listener 0 cancels 1, then 2 is called
      // next. One added meanwhile waits for the next event.
      if (listeners.contains(id) && listener.onEvent) listener.onEvent(event);
    }
  }
  void Broadcast(const PlatformException& error) {
    for (const auto& [id, listener] : std::map(listeners)) {
      if (listeners.contains(id) && listener.onError) listener.onError(error);
    }
  }
};

AppEventChannel::AppEventChannel(BinaryMessenger& messenger, std::string name)
    : state_(std::make_shared<State>()) {
  state_->messenger = &messenger;
  state_->name = std::move(name);
}

AppEventChannel::~AppEventChannel() {
  // Without listeners there is no stream to cancel.
  if (!state_->listeners.empty()) state_->Stop();
}

EventSubscription AppEventChannel::listen(EventListener onEvent, ErrorListener onError) {
  const uint64_t id = state_->nextId++;
  state_->listeners.emplace(id, State::Listener{std::move(onEvent), std::move(onError)});
  // A size of 1 means the map was empty, so no stream is running.
  if (state_->listeners.size() == 1) state_->Start();
  std::weak_ptr<State> weak = state_;
  return EventSubscription([weak, id] {
    auto state = weak.lock();
    if (!state || state->listeners.erase(id) == 0) return;
    if (state->listeners.empty()) state->Stop();
  });
}

}  // namespace toolkit
