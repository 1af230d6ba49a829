// Feeds arbitrary bytes to every decoder. Undecodable input must fail with
// CodecError only; whatever decodes must survive a re-encoding unchanged.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <variant>
#include <vector>

#include "toolkit/codec/standard_message_codec.h"
#include "toolkit/codec/standard_method_codec.h"

namespace {

using toolkit::CodecError;
using toolkit::EncodableValue;
using toolkit::MethodCall;
using toolkit::MethodEnvelope;
using toolkit::MethodError;
using toolkit::MethodSuccess;
using toolkit::StandardMessageCodec;
using toolkit::StandardMethodCodec;

// Aborting makes the fuzzer report the current input as a crash; an exception of type CodecError
// would be swallowed by the entry point.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "codec_decode_fuzzer: %s\n", what);
  std::abort();
}

// Turns a CodecError into a failure here, because the entry point's catch blocks would otherwise
// mistake it for ordinary undecodable input.
template <typename Decode>
auto DecodeOwnOutput(Decode decode) {
  try {
    return decode();
  } catch (const CodecError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    Fail("the codec's own encoding does not decode");
  }
}

void CheckValue(const EncodableValue& value) {
  const auto encoded = StandardMessageCodec::Encode(value);
  const EncodableValue again = DecodeOwnOutput([&] { return StandardMessageCodec::Decode(encoded); });
  if (!(again == value)) Fail("value changed through a re-encoding");
  // Comparing bytes is stricter than comparing values, since equality treats 0.0 and -0.0, or two
  // different NaN bit patterns, as the same.
  if (StandardMessageCodec::Encode(again) != encoded) Fail("re-encoding is not stable");
}

void CheckCall(const MethodCall& call) {
  const auto encoded = StandardMethodCodec::EncodeMethodCall(call);
  const MethodCall again = DecodeOwnOutput([&] { return StandardMethodCodec::DecodeMethodCall(encoded); });
  if (again.method != call.method || !(again.arguments == call.arguments)) {
    Fail("method call changed through a re-encoding");
  }
}

std::vector<uint8_t> EncodeEnvelope(const MethodEnvelope& envelope) {
  if (const auto* success = std::get_if<MethodSuccess>(&envelope)) {
    return StandardMethodCodec::EncodeSuccessEnvelope(success->value);
  }
  if (const auto* error = std::get_if<MethodError>(&envelope)) {
    return StandardMethodCodec::EncodeErrorEnvelope(error->code, error->message, error->details);
  }
  // The remaining alternative has no contents and becomes an empty message, the same bytes that
  // MethodResult::NotImplemented replies with.
  return {};
}

bool SameEnvelope(const MethodEnvelope& a, const MethodEnvelope& b) {
  // Must come first: the std::get calls on b below throw if it holds a different alternative from
  // a.
  if (a.index() != b.index()) return false;
  if (const auto* success = std::get_if<MethodSuccess>(&a)) {
    return success->value == std::get<MethodSuccess>(b).value;
  }
  if (const auto* error = std::get_if<MethodError>(&a)) {
    const auto& other = std::get<MethodError>(b);
    return error->code == other.code && error->message == other.message &&
           error->details == other.details;
  }
  // Equal indexes are enough for the alternative without contents.
  return true;
}

void CheckEnvelope(const MethodEnvelope& envelope) {
  const auto encoded = EncodeEnvelope(envelope);
  const MethodEnvelope again = DecodeOwnOutput([&] { return StandardMethodCodec::DecodeEnvelope(encoded); });
  if (!SameEnvelope(envelope, again)) Fail("envelope changed through a re-encoding");
}

}  // namespace

// Gives the same input to three decoders, each in its own try block, so a rejection by one does
// not skip the others. The checks compare decoded results rather than the input bytes, because one
// value can have several encodings: ByteReader::Size reads 5 from the single byte 05 and also from
// FE 05 00.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  try {
    CheckValue(StandardMessageCodec::Decode(bytes));
  } catch (const CodecError&) {
  }
  try {
    CheckCall(StandardMethodCodec::DecodeMethodCall(bytes));
  } catch (const CodecError&) {
  }
  try {
    CheckEnvelope(StandardMethodCodec::DecodeEnvelope(bytes));
  } catch (const CodecError&) {
  }
  return 0;
}
