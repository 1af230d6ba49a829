/*
 * Encodes a method call, suspends until the host's reply bytes arrive, and turns them into a value
 * or an exception.
 */
#include "toolkit/channels/app_method_channel.h"

#include "toolkit/channels/reply_awaiter.h"
#include "toolkit/codec/standard_method_codec.h"

namespace toolkit {

AppMethodChannel::AppMethodChannel(BinaryMessenger& messenger, std::string name)
    : messenger_(messenger), name_(std::move(name)) {}

QCoro::Task<EncodableValue> AppMethodChannel::invokeMethod(std::string method,
                                                           EncodableValue arguments) const {
  // The channel object may be gone when the reply arrives: keep what is needed.
  const std::string channel = name_;
  // The method name is copied, not moved, because the last exception below still needs it.
  auto message = StandardMethodCodec::EncodeMethodCall({method, std::move(arguments)});
  const std::vector<uint8_t> reply =
      co_await detail::ReplyAwaiter(messenger_, channel, std::move(message));
  MethodEnvelope envelope;
  try {
    envelope = StandardMethodCodec::DecodeEnvelope(reply);
  } catch (const CodecError& error) {
    // Undecodable bytes surface as the same exception type as an error reply, so callers need no
    // knowledge of the codec.
    throw PlatformException("error", std::string("Malformed reply: ") + error.what());
  }
  if (auto* success = std::get_if<MethodSuccess>(&envelope)) co_return std::move(success->value);
  if (auto* failure = std::get_if<MethodError>(&envelope)) {
    throw PlatformException(failure->code, failure->message, failure->details);
  }
  // Reached when the envelope is neither success nor error, as with the empty reply of an absent
  // or declining handler.
  throw MissingPluginException("No implementation found for method " + method + " on channel " +
                               channel);
}

}  // namespace toolkit
