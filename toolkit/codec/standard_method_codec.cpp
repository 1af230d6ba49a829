/*
 * Frames method calls and replies as values written one after another in the standard message
 * layout. A call is the method name followed by its arguments; a reply starts with a byte for
 * success or error, and its values follow. One writer or reader serves a message from first byte
 * to last, so padding counts from the message start, envelope byte included. The decoders throw
 * CodecError when bytes are left over.
 */
#include "toolkit/codec/standard_method_codec.h"

#include "toolkit/codec/byte_stream.h"

namespace toolkit {
namespace {

constexpr uint8_t kSuccessEnvelope = 0;
constexpr uint8_t kErrorEnvelope = 1;

std::string ReadString(detail::ByteReader& reader, const char* what) {
  EncodableValue value = detail::ReadValue(reader);
  auto* text = value.If<std::string>();
  if (text == nullptr) throw CodecError(what);
  return std::move(*text);
}

void RequireEnd(const detail::ByteReader& reader) {
  if (!reader.AtEnd()) throw CodecError("trailing bytes after the envelope");
}

}  // namespace

std::vector<uint8_t> StandardMethodCodec::EncodeMethodCall(const MethodCall& call) {
  std::vector<uint8_t> out;
  detail::ByteWriter writer(out);
  detail::WriteValue(writer, EncodableValue(call.method));
  detail::WriteValue(writer, call.arguments);
  return out;
}

MethodCall StandardMethodCodec::DecodeMethodCall(std::span<const uint8_t> message) {
  detail::ByteReader reader(message);
  MethodCall call;
  call.method = ReadString(reader, "method name is not a string");
  call.arguments = detail::ReadValue(reader);
  RequireEnd(reader);
  return call;
}

std::vector<uint8_t> StandardMethodCodec::EncodeSuccessEnvelope(const EncodableValue& value) {
  std::vector<uint8_t> out;
  detail::ByteWriter writer(out);
  writer.Byte(kSuccessEnvelope);
  // The envelope byte shifts the value by one: a double has its type byte at offset 1 and then six
  // zeros up to offset 8, where it would have seven on its own.
  detail::WriteValue(writer, value);
  return out;
}

std::vector<uint8_t> StandardMethodCodec::EncodeErrorEnvelope(const std::string& code,
                                                              const std::string& message,
                                                              const EncodableValue& details) {
  std::vector<uint8_t> out;
  detail::ByteWriter writer(out);
  writer.Byte(kErrorEnvelope);
  detail::WriteValue(writer, EncodableValue(code));
  // An empty message travels as null, and DecodeEnvelope then leaves error.message at its default.
  detail::WriteValue(writer, message.empty() ? EncodableValue() : EncodableValue(message));
  detail::WriteValue(writer, details);
  return out;
}

MethodEnvelope StandardMethodCodec::DecodeEnvelope(std::span<const uint8_t> reply) {
  // A reply of no bytes stands for a method that is not implemented, so this check must come
  // before the first byte is read.
  if (reply.empty()) return MethodNotImplemented{};
  detail::ByteReader reader(reply);
  switch (reader.Byte()) {
    case kSuccessEnvelope: {
      MethodSuccess success{detail::ReadValue(reader)};
      RequireEnd(reader);
      return success;
    }
    case kErrorEnvelope: {
      MethodError error;
      error.code = ReadString(reader, "error code is not a string");
      // The message may be null on the wire.
      EncodableValue message = detail::ReadValue(reader);
      if (auto* text = message.If<std::string>()) {
        error.message = std::move(*text);
      } else if (!message.IsNull()) {
        throw CodecError("error message is not a string");
      }
      error.details = detail::ReadValue(reader);
      RequireEnd(reader);
      return error;
    }
    default:
      throw CodecError("unknown envelope");
  }
}

}  // namespace toolkit
