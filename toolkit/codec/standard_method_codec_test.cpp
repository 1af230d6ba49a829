/*
 * Checks the byte layout of method calls and reply envelopes in both directions. Encoded output is
 * compared with hand-written bytes, decoded output with the values that went in, and malformed or
 * shortened input has to throw CodecError. The literal bytes are needed beside the round trips,
 * because an encoder and a decoder that shared one layout mistake would still agree with each
 * other.
 */
#include "toolkit/codec/standard_method_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/codec/codec_test_bytes.h"
#include "toolkit/codec/encodable_value_printer.h"

namespace toolkit {
namespace {

using codec_test::Bytes;
using codec_test::Concat;
using codec_test::kOnePointFive;

// A wrong alternative fails the test but still returns an empty error, because std::get would
// throw and end the test before its other checks ran.
MethodError DecodeError(const Bytes& bytes) {
  const MethodEnvelope envelope = StandardMethodCodec::DecodeEnvelope(bytes);
  EXPECT_TRUE(std::holds_alternative<MethodError>(envelope));
  return std::holds_alternative<MethodError>(envelope) ? std::get<MethodError>(envelope) : MethodError{};
}

EncodableValue DecodeSuccess(const Bytes& bytes) {
  const MethodEnvelope envelope = StandardMethodCodec::DecodeEnvelope(bytes);
  EXPECT_TRUE(std::holds_alternative<MethodSuccess>(envelope));
  return std::holds_alternative<MethodSuccess>(envelope) ? std::get<MethodSuccess>(envelope).value
                                                         : EncodableValue();
}

TEST(StandardMethodCodecTest, CallsRoundTripWithNameAndArguments) {
  // The names include an empty and a non-ASCII one; the arguments include null, which still has to
  // come back as a value.
  const std::vector<MethodCall> calls = {
      {"listen", EncodableValue()},
      {"connect", EncodableValue(EncodableMap{{"locationId", int64_t{42}}, {"protocol", "udp"}})},
      {"setExcludedApps", EncodableValue(EncodableList{"a", "b"})},
      {"", EncodableValue(1.5)},
      {"\u00e9t\u00e9", EncodableValue(std::vector<uint8_t>{1, 2, 3})},
  };
  for (const auto& call : calls) {
    SCOPED_TRACE(call.method);
    const MethodCall decoded =
        StandardMethodCodec::DecodeMethodCall(StandardMethodCodec::EncodeMethodCall(call));
    EXPECT_EQ(decoded.method, call.method);
    EXPECT_EQ(decoded.arguments, call.arguments);
  }
}

TEST(StandardMethodCodecTest, CallIsTheNameThenTheArgumentsAlignedFromTheMessageStart) {
  EXPECT_EQ(StandardMethodCodec::EncodeMethodCall({"m", EncodableValue()}),
            (Bytes{0x07, 0x01, 'm', 0x00}));
  // The name fills offsets 0 to 2 and the type byte 0x06 sits at 3, so four zeros move the double
  // to offset 8. Counting from the start of the arguments would give seven zeros instead.
  EXPECT_EQ(StandardMethodCodec::EncodeMethodCall({"m", EncodableValue(1.5)}),
            Concat({{0x07, 0x01, 'm', 0x06, 0, 0, 0, 0}, kOnePointFive}));
}

TEST(StandardMethodCodecTest, SuccessEnvelopeIsZeroThenTheValue) {
  EXPECT_EQ(StandardMethodCodec::EncodeSuccessEnvelope(EncodableValue()), (Bytes{0x00, 0x00}));
  // The int32 follows its type byte at offset 2 without padding, low byte first.
  EXPECT_EQ(StandardMethodCodec::EncodeSuccessEnvelope(EncodableValue(int32_t{5})),
            (Bytes{0x00, 0x03, 0x05, 0x00, 0x00, 0x00}));
  // The envelope byte counts towards the float64's alignment.
  const Bytes withDouble = Concat({{0x00, 0x06, 0, 0, 0, 0, 0, 0}, kOnePointFive});
  // The envelope and type bytes take offsets 0 and 1, so six zeros bring the double to offset 8.
  EXPECT_EQ(StandardMethodCodec::EncodeSuccessEnvelope(EncodableValue(1.5)), withDouble);
  EXPECT_EQ(DecodeSuccess(withDouble), EncodableValue(1.5));

  // 1 << 33 does not fit in 32 bits, so a codec that narrowed integers would lose it.
  const EncodableValue stats(EncodableMap{{"upload", int64_t{1} << 33}, {"latency", int32_t{12}}});
  EXPECT_EQ(DecodeSuccess(StandardMethodCodec::EncodeSuccessEnvelope(stats)), stats);
}

TEST(StandardMethodCodecTest, ErrorEnvelopeCarriesCodeMessageAndDetails) {
  const Bytes bytes = StandardMethodCodec::EncodeErrorEnvelope("E", "msg", EncodableValue(int32_t{7}));
  // After the error byte 0x01, each string is 0x07, its length and its bytes: 07 01 for "E", 07 03
  // for "msg". The details end the reply as type 0x03 and a four-byte 7.
  EXPECT_EQ(bytes, (Bytes{0x01, 0x07, 0x01, 'E', 0x07, 0x03, 'm', 's', 'g', 0x03, 0x07, 0, 0, 0}));

  const MethodError error = DecodeError(bytes);
  EXPECT_EQ(error.code, "E");
  EXPECT_EQ(error.message, "msg");
  EXPECT_EQ(error.details, EncodableValue(int32_t{7}));

  const EncodableValue details(EncodableMap{{"retryAfter", int32_t{30}}});
  // The message has five characters but seven bytes in UTF-8, so a length counted in characters
  // would cut it short.
  const MethodError rich =
      DecodeError(StandardMethodCodec::EncodeErrorEnvelope("AUTH_FAILED", "Gr\u00fc\u00dfe", details));
  EXPECT_EQ(rich.code, "AUTH_FAILED");
  EXPECT_EQ(rich.message, "Gr\u00fc\u00dfe");
  EXPECT_EQ(rich.details, details);
}

TEST(StandardMethodCodecTest, EmptyErrorMessageTravelsAsNullAndNullReadsAsEmpty) {
  const Bytes nullMessage = {0x01, 0x07, 0x01, 'E', 0x00, 0x00};
  EXPECT_EQ(StandardMethodCodec::EncodeErrorEnvelope("E", ""), nullMessage);

  // Both spellings of an empty message have to decode alike: the null that the encoder writes and
  // a 0x07 string of length 0. The last 0x00 in each is the null details.
  for (const Bytes& bytes : {nullMessage, Bytes{0x01, 0x07, 0x01, 'E', 0x07, 0x00, 0x00}}) {
    const MethodError error = DecodeError(bytes);
    EXPECT_EQ(error.code, "E");
    EXPECT_EQ(error.message, "");
    EXPECT_TRUE(error.details.IsNull());
  }
}

TEST(StandardMethodCodecTest, EmptyReplyIsNotImplemented) {
  // This is the one reply that may lack an envelope byte; an empty method call, by contrast, is
  // malformed.
  EXPECT_TRUE(std::holds_alternative<MethodNotImplemented>(StandardMethodCodec::DecodeEnvelope(Bytes{})));
}

// One table row: the name labels a failure in the trace, the bytes go to the decoder.
struct Malformed {
  const char* name;
  Bytes bytes;
};

TEST(StandardMethodCodecTest, MalformedEnvelopesAreRejected) {
  // Where the code or message has the wrong type, the rest of the row is well formed, so only that
  // type can cause the rejection: the int32 code 1 is followed by a null message and null details.
  // Null is refused as a code although it is accepted as a message.
  const std::vector<Malformed> cases = {
      {"unknown envelope byte 2", {0x02, 0x00}},
      {"unknown envelope byte 255", {0xFF, 0x00}},
      {"success without a value", {0x00}},
      {"success with an unknown value type", {0x00, 0x05}},
      {"success with trailing bytes", {0x00, 0x00, 0x00}},
      {"error without anything", {0x01}},
      {"error code is an int32", {0x01, 0x03, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"error code is null", {0x01, 0x00, 0x00, 0x00}},
      {"error message is an int32", {0x01, 0x07, 0x01, 'E', 0x03, 0x01, 0x00, 0x00, 0x00, 0x00}},
      {"error without details", {0x01, 0x07, 0x01, 'E', 0x00}},
      {"error with trailing bytes", {0x01, 0x07, 0x01, 'E', 0x00, 0x00, 0x00}},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(StandardMethodCodec::DecodeEnvelope(bytes), CodecError);
  }
}

TEST(StandardMethodCodecTest, MalformedCallsAreRejected) {
  // Null arguments still take a 0x00 byte, so a message that ends after the name is incomplete,
  // not a call without arguments.
  const std::vector<Malformed> cases = {
      {"empty message", {}},
      {"name is an int32", {0x03, 0x01, 0x00, 0x00, 0x00, 0x00}},
      {"name is null", {0x00, 0x00}},
      {"arguments missing", {0x07, 0x01, 'm'}},
      {"arguments of an unknown type", {0x07, 0x01, 'm', 0x05}},
      {"trailing bytes", {0x07, 0x01, 'm', 0x00, 0x00}},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(StandardMethodCodec::DecodeMethodCall(bytes), CodecError);
  }
}

// An empty prefix of a reply is the valid not-implemented reply; every other
// cut must fail.
TEST(StandardMethodCodecTest, EveryTruncationIsRejected) {
  // The nested double and strings make some cuts fall in alignment padding, inside the number or
  // inside text, not just between values.
  const EncodableValue value(EncodableMap{{"key", EncodableValue(EncodableList{1.5, "x"})}});
  const Bytes call = StandardMethodCodec::EncodeMethodCall({"connect", value});
  const Bytes success = StandardMethodCodec::EncodeSuccessEnvelope(value);
  const Bytes error = StandardMethodCodec::EncodeErrorEnvelope("CODE", "message", value);

  // Length 0 is included because an empty call is malformed; the full size is left out because the
  // whole message is valid.
  for (size_t length = 0; length < call.size(); ++length) {
    SCOPED_TRACE("call cut to " + std::to_string(length));
    EXPECT_THROW(StandardMethodCodec::DecodeMethodCall(Bytes(call.begin(), call.begin() + length)),
                 CodecError);
  }
  for (const Bytes* reply : {&success, &error}) {
    for (size_t length = 1; length < reply->size(); ++length) {
      SCOPED_TRACE("reply cut to " + std::to_string(length));
      EXPECT_THROW(StandardMethodCodec::DecodeEnvelope(Bytes(reply->begin(), reply->begin() + length)),
                   CodecError);
    }
  }
}

}  // namespace
}  // namespace toolkit
