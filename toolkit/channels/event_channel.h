#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/channels/binary_messenger.h"
#include "toolkit/codec/standard_method_codec.h"

namespace toolkit {

// Where a stream handler sends its events. Any thread may send; what is sent
// after the listener has cancelled is dropped.
class EventSink {
 public:
  EventSink(BinaryMessenger& messenger, std::string channel,
            std::shared_ptr<const std::atomic<bool>> listening);

  void Success(const EncodableValue& event);
  void Error(const std::string& code, const std::string& message = {},
             const EncodableValue& details = {});
  void EndOfStream();

 private:
  void Send(std::vector<uint8_t> envelope);

  BinaryMessenger& messenger_;
  std::string channel_;
  std::shared_ptr<const std::atomic<bool>> listening_;
};

class StreamHandler {
 public:
  virtual ~StreamHandler() = default;
  // A returned error refuses the listen; the sink is then never used.
  virtual std::optional<MethodError> OnListen(const EncodableValue& arguments,
                                              std::unique_ptr<EventSink> sink) = 0;
  virtual std::optional<MethodError> OnCancel(const EncodableValue& arguments) = 0;
};

// A stream handler made of two functions, for plug-ins that need no class.
class StreamHandlerFunctions final : public StreamHandler {
 public:
  using ListenFunction = std::function<std::optional<MethodError>(const EncodableValue&,
                                                                  std::unique_ptr<EventSink>)>;
  using CancelFunction = std::function<std::optional<MethodError>(const EncodableValue&)>;

  StreamHandlerFunctions(ListenFunction onListen, CancelFunction onCancel)
      : onListen_(std::move(onListen)), onCancel_(std::move(onCancel)) {}

  std::optional<MethodError> OnListen(const EncodableValue& arguments,
                                      std::unique_ptr<EventSink> sink) override {
    return onListen_(arguments, std::move(sink));
  }
  std::optional<MethodError> OnCancel(const EncodableValue& arguments) override {
    return onCancel_(arguments);
  }

 private:
  ListenFunction onListen_;
  CancelFunction onCancel_;
};

// Host side of a named event channel: the app's "listen" and "cancel" calls
// reach the stream handler on the host's thread.
class EventChannel {
 public:
  EventChannel(BinaryMessenger& messenger, std::string name);
  ~EventChannel();
  EventChannel(const EventChannel&) = delete;
  EventChannel& operator=(const EventChannel&) = delete;

  void SetStreamHandler(std::unique_ptr<StreamHandler> handler);

 private:
  struct State;
  BinaryMessenger& messenger_;
  std::string name_;
};

}  // namespace toolkit
