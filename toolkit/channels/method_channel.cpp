/*
 * Adapts a method-call handler to the binary messenger: each incoming message is decoded into a
 * MethodCall and handed to the handler with a MethodResult that owns the messenger's reply.
 */
#include "toolkit/channels/method_channel.h"

namespace toolkit {

MethodChannel::MethodChannel(BinaryMessenger& messenger, std::string name)
    : messenger_(messenger), name_(std::move(name)) {}

MethodChannel::~MethodChannel() { messenger_.SetMessageHandler(name_, {}); }

void MethodChannel::SetMethodCallHandler(CallHandler handler) {
  if (!handler) {
    messenger_.SetMessageHandler(name_, {});
    return;
  }
  messenger_.SetMessageHandler(
      name_, [handler = std::move(handler)](std::vector<uint8_t> message, BinaryReply reply) {
        // Built before decoding, so the early return below destroys it and its destructor sends
        // the reply.
        auto result = std::make_unique<MethodResult>(std::move(reply));
        MethodCall call;
        try {
          call = StandardMethodCodec::DecodeMethodCall(message);
        } catch (const CodecError&) {
          return;  // An undecodable call is answered "not implemented".
        }
        handler(call, std::move(result));
      });
}

}  // namespace toolkit
