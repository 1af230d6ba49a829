/*
 * Tests the binary codec from several sides. Round trips show that values come back as themselves,
 * and fixed byte tables pin the layout in both directions, which round trips alone can't do, since
 * encoder and decoder could share a mistake. Parameterized cases cover the counts at which the
 * size field changes its length. The rest feeds the decoder truncated, malformed and deeply nested
 * input, expects CodecError, and uses AllocationWatch to check that counts claimed by the input
 * don't lead to large allocations.
 */
#include "toolkit/codec/standard_message_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "toolkit/codec/allocation_watch.h"
#include "toolkit/codec/codec_test_bytes.h"
#include "toolkit/codec/encodable_value_printer.h"

namespace toolkit {
namespace {

using codec_test::Bytes;
using codec_test::Concat;
using codec_test::kOnePointFive;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The codec only borrows the bytes through a span. A temporary lives until the end of the full
// expression, so Decode(Encode(value)) works.
EncodableValue Decode(const Bytes& bytes) { return StandardMessageCodec::Decode(bytes); }
Bytes Encode(const EncodableValue& value) { return StandardMessageCodec::Encode(value); }

struct NamedValue {
  const char* name;
  EncodableValue value;
};

TEST(StandardMessageCodecTest, EveryTypeRoundTripsAsItself) {
  // Integers are given with their exact width, so an int64 of 5 has to come back as int64 and not
  // shrink to int32. The string with NUL passes its length of 3, because construction from the
  // literal alone would stop at the zero byte.
  const std::vector<NamedValue> cases = {
      {"null", EncodableValue()},
      {"true", EncodableValue(true)},
      {"false", EncodableValue(false)},
      {"int32 zero", EncodableValue(int32_t{0})},
      {"int32 min", EncodableValue(std::numeric_limits<int32_t>::min())},
      {"int32 max", EncodableValue(std::numeric_limits<int32_t>::max())},
      {"small int64 stays int64", EncodableValue(int64_t{5})},
      {"int64 min", EncodableValue(std::numeric_limits<int64_t>::min())},
      {"int64 max", EncodableValue(std::numeric_limits<int64_t>::max())},
      {"double", EncodableValue(3.25)},
      {"negative double", EncodableValue(-1e300)},
      {"smallest subnormal", EncodableValue(std::numeric_limits<double>::denorm_min())},
      {"infinity", EncodableValue(kInfinity)},
      {"negative infinity", EncodableValue(-kInfinity)},
      {"NaN", EncodableValue(kNaN)},
      {"empty string", EncodableValue(std::string())},
      {"ASCII string", EncodableValue("connected")},
      {"UTF-8 string", EncodableValue("Gr\u00fc\u00dfe aus \u6771\u4eac \U0001F680")},
      {"string with NUL", EncodableValue(std::string("a\0b", 3))},
      {"uint8 list", EncodableValue(std::vector<uint8_t>{0, 127, 128, 255})},
      {"int32 list",
       EncodableValue(std::vector<int32_t>{std::numeric_limits<int32_t>::min(), -1, 0,
                                           std::numeric_limits<int32_t>::max()})},
      {"int64 list",
       EncodableValue(std::vector<int64_t>{std::numeric_limits<int64_t>::min(), 0,
                                           std::numeric_limits<int64_t>::max()})},
      {"float32 list",
       EncodableValue(std::vector<float>{1.5f, -0.0f, std::numeric_limits<float>::infinity()})},
      {"float64 list", EncodableValue(std::vector<double>{0.1, -2.5, kInfinity, kNaN})},
      {"empty uint8 list", EncodableValue(std::vector<uint8_t>{})},
      {"empty int32 list", EncodableValue(std::vector<int32_t>{})},
      {"empty int64 list", EncodableValue(std::vector<int64_t>{})},
      {"empty float32 list", EncodableValue(std::vector<float>{})},
      {"empty float64 list", EncodableValue(std::vector<double>{})},
      {"empty list", EncodableValue(EncodableList{})},
      {"empty map", EncodableValue(EncodableMap{})},
      {"nested list",
       EncodableValue(EncodableList{
           int32_t{1}, "two",
           EncodableValue(EncodableList{3.0, EncodableValue(EncodableList{EncodableValue(), true})}),
           EncodableValue(EncodableMap{{"k", int64_t{4}}}),
           EncodableValue(std::vector<float>{0.5f})})},
      {"map with keys of every kind",
       EncodableValue(EncodableMap{
           {EncodableValue(), "null key"},
           {true, "bool key"},
           {int32_t{1}, "int32 key"},
           {int64_t{1}, "int64 key"},
           {"1", "string key"},
           {2.5, "double key"},
           {EncodableValue(EncodableList{int32_t{1}, int32_t{2}}), "list key"},
           {EncodableValue(std::vector<uint8_t>{9}), "bytes key"},
           {EncodableValue(EncodableMap{{"inner", true}}), "map key"},
       })},
  };
  for (const auto& [name, value] : cases) {
    SCOPED_TRACE(name);
    // The NaN cases need EncodableValue to count NaN as equal to itself, which a plain comparison
    // of doubles does not.
    EXPECT_EQ(Decode(Encode(value)), value);
  }
}

TEST(StandardMessageCodecTest, FloatingPointSpecialValuesKeepTheirBits) {
  // For doubles -0.0 == 0.0 holds, so an equality check could miss a lost sign; signbit shows it.
  const EncodableValue negativeZero = Decode(Encode(EncodableValue(-0.0)));
  ASSERT_TRUE(negativeZero.Is<double>());
  EXPECT_TRUE(std::signbit(*negativeZero.If<double>()));

  const EncodableValue nan = Decode(Encode(EncodableValue(kNaN)));
  ASSERT_TRUE(nan.Is<double>());
  EXPECT_TRUE(std::isnan(*nan.If<double>()));
}

// NaN must not collapse distinct keys: it is one key of its own.
TEST(StandardMessageCodecTest, NaNMapKeysStayApartFromNumbers) {
  const EncodableMap keys = {{1.0, "one"}, {kNaN, "nan"}, {2.0, "two"}, {-kInfinity, "low"}};
  // With plain <, NaN is neither less nor greater than 1.0, so the map would take both for the
  // same key and drop the NaN entry, leaving three. This makes sure that the input is right before
  // the codec is tested.
  ASSERT_EQ(keys.size(), 4u);

  const EncodableValue decoded = Decode(Encode(EncodableValue(keys)));

  const auto& map = *decoded.If<EncodableMap>();
  ASSERT_EQ(map.size(), 4u);
  EXPECT_EQ(map.at(EncodableValue(kNaN)), EncodableValue("nan"));
  EXPECT_EQ(map.at(EncodableValue(1.0)), EncodableValue("one"));
  EXPECT_EQ(map.at(EncodableValue(2.0)), EncodableValue("two"));
}

struct Layout {
  const char* name;
  EncodableValue value;
  // Serves both as the output expected from Encode and as the input given to Decode.
  Bytes bytes;
};

// 2.0 as a little-endian IEEE 754 double, 0x4000000000000000, whose one nonzero byte comes last.
const Bytes kTwo = {0, 0, 0, 0, 0, 0, 0, 0x40};

TEST(StandardMessageCodecTest, WritesAndReadsTheStandardLayout) {
  // The mixed lists show that padding counts from the start of the message. With "a" and 1.5,
  // everything up to 0x06 fills 6 bytes, so two zeros follow. With "ab", the inner list's size
  // ends at byte 8 and needs none; with "abc" it ends at 9 and three zeros lead to 12. The maps
  // hold one entry each, so the expected bytes don't depend on the map's order.
  const std::vector<Layout> cases = {
      {"null", EncodableValue(), {0x00}},
      {"true", EncodableValue(true), {0x01}},
      {"false", EncodableValue(false), {0x02}},
      {"int32 little-endian", EncodableValue(int32_t{0x01020304}), {0x03, 0x04, 0x03, 0x02, 0x01}},
      {"negative int32", EncodableValue(int32_t{-2}), {0x03, 0xFE, 0xFF, 0xFF, 0xFF}},
      {"int64 little-endian",
       EncodableValue(int64_t{0x0102030405060708}),
       {0x04, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
      {"float64 aligned to 8", EncodableValue(1.5),
       Concat({{0x06, 0, 0, 0, 0, 0, 0, 0}, kOnePointFive})},
      {"UTF-8 string counts bytes", EncodableValue("h\u00e9"), {0x07, 0x03, 'h', 0xC3, 0xA9}},
      {"empty string", EncodableValue(std::string()), {0x07, 0x00}},
      {"uint8 list is not padded", EncodableValue(std::vector<uint8_t>{1, 255}), {0x08, 0x02, 0x01, 0xFF}},
      {"int32 list aligned to 4",
       EncodableValue(std::vector<int32_t>{1, -1}),
       {0x09, 0x02, 0, 0, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"int64 list aligned to 8",
       EncodableValue(std::vector<int64_t>{2}),
       {0x0A, 0x01, 0, 0, 0, 0, 0, 0, 0x02, 0, 0, 0, 0, 0, 0, 0}},
      {"empty int64 list is still padded",
       EncodableValue(std::vector<int64_t>{}),
       {0x0A, 0x00, 0, 0, 0, 0, 0, 0}},
      {"float32 list aligned to 4",
       EncodableValue(std::vector<float>{1.0f}),
       {0x0E, 0x01, 0, 0, 0x00, 0x00, 0x80, 0x3F}},
      {"float64 list aligned to 8", EncodableValue(std::vector<double>{2.0}),
       Concat({{0x0B, 0x01, 0, 0, 0, 0, 0, 0}, kTwo})},
      {"float64 after a string in a list",
       EncodableValue(EncodableList{"a", 1.5}),
       Concat({{0x0C, 0x02, 0x07, 0x01, 'a', 0x06, 0, 0}, kOnePointFive})},
      {"float64 list already aligned after a string",
       EncodableValue(EncodableList{"ab", EncodableValue(std::vector<double>{2.0})}),
       Concat({{0x0C, 0x02, 0x07, 0x02, 'a', 'b', 0x0B, 0x01}, kTwo})},
      {"int32 list after a string",
       EncodableValue(EncodableList{"abc", EncodableValue(std::vector<int32_t>{7})}),
       {0x0C, 0x02, 0x07, 0x03, 'a', 'b', 'c', 0x09, 0x01, 0, 0, 0, 0x07, 0, 0, 0}},
      {"float32 list after a bool",
       EncodableValue(EncodableList{true, EncodableValue(std::vector<float>{1.0f})}),
       {0x0C, 0x02, 0x01, 0x0E, 0x01, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F}},
      {"map with an int32 key",
       EncodableValue(EncodableMap{{int32_t{1}, "x"}}),
       {0x0D, 0x01, 0x03, 0x01, 0, 0, 0, 0x07, 0x01, 'x'}},
      {"map with a list key",
       EncodableValue(EncodableMap{{EncodableValue(EncodableList{int32_t{1}}), EncodableValue()}}),
       {0x0D, 0x01, 0x0C, 0x01, 0x03, 0x01, 0, 0, 0, 0x00}},
  };
  for (const auto& [name, value, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Encode(value), bytes);
    EXPECT_EQ(Decode(bytes), value);
  }
}

// SizeBoundaryName uses these values as indexes into its names, so both must keep the same order.
// A new kind also needs a case in MakeSized and an entry in the instantiation.
enum class Kind { kString, kUInt8List, kInt32List, kFloat64List, kList, kMap };

struct SizeCase {
  size_t count;
  // The whole size field as expected on the wire, including the leading 0xFE or 0xFF of the longer
  // forms.
  Bytes sizeBytes;
};

// A value of the kind with `count` elements, and its type byte and element width.
struct Sized {
  EncodableValue value;
  uint8_t type;
  // The first element starts at a multiple of this, counted from the start of the message; 1 means
  // no padding.
  size_t alignment;
  // Bytes taken by the elements alone, without type, size and padding.
  size_t payload;
};

Sized MakeSized(Kind kind, size_t count) {
  switch (kind) {
    case Kind::kString:
      return {EncodableValue(std::string(count, 'x')), 0x07, 1, count};
    case Kind::kUInt8List: {
      std::vector<uint8_t> values(count);
      // The cast wraps at 256, so element 256 is 0 again.
      for (size_t i = 0; i < count; ++i) values[i] = static_cast<uint8_t>(i);
      return {EncodableValue(std::move(values)), 0x08, 1, count};
    }
    case Kind::kInt32List: {
      std::vector<int32_t> values(count);
      for (size_t i = 0; i < count; ++i) values[i] = static_cast<int32_t>(i);
      return {EncodableValue(std::move(values)), 0x09, 4, 4 * count};
    }
    case Kind::kFloat64List: {
      std::vector<double> values(count);
      for (size_t i = 0; i < count; ++i) values[i] = static_cast<double>(i) / 4;
      return {EncodableValue(std::move(values)), 0x0B, 8, 8 * count};
    }
    case Kind::kList:
      // The list is filled with null values of one byte each, so the payload equals the count.
      return {EncodableValue(EncodableList(count)), 0x0C, 1, count};
    case Kind::kMap: {
      EncodableMap map;
      // The keys must differ, or the map would hold fewer than count entries and the payload below
      // would be wrong.
      for (size_t i = 0; i < count; ++i) map.emplace(static_cast<int32_t>(i), EncodableValue());
      // Each entry: an int32 key (5 bytes) and a null value (1 byte).
      return {EncodableValue(std::move(map)), 0x0D, 1, 6 * count};
    }
  }
  // Reached only for a number outside the enum, since the cases above all return.
  return {};
}

class SizeBoundaryTest : public testing::TestWithParam<std::tuple<Kind, SizeCase>> {};

TEST_P(SizeBoundaryTest, SizeUsesTheShortestFormAndRoundTrips) {
  const auto& [kind, sizeCase] = GetParam();
  const Sized sized = MakeSized(kind, sizeCase.count);

  const Bytes encoded = Encode(sized.value);

  const size_t header = 1 + sizeCase.sizeBytes.size();
  // Bytes from the end of the header to the next multiple of the alignment. An int32 list of 253
  // has a header of 2 and gets (4 - 2) % 4 = 2; with 254 elements the header is 4, and the outer %
  // turns 4 into 0.
  const size_t padding = (sized.alignment - header % sized.alignment) % sized.alignment;
  // The slices below reach up to header, which must lie within encoded, so a wrong length ends the
  // test here.
  ASSERT_EQ(encoded.size(), header + padding + sized.payload);
  EXPECT_EQ(encoded[0], sized.type);
  EXPECT_EQ(Bytes(encoded.begin() + 1, encoded.begin() + header), sizeCase.sizeBytes);
  EXPECT_EQ(Decode(encoded), sized.value);

  const Bytes headerOnly(encoded.begin(), encoded.begin() + header);
  // Even with a count of 0 this cuts something needed: a string loses its size byte, an int32 list
  // its last padding zero.
  const Bytes lastByteMissing(encoded.begin(), encoded.end() - 1);
  // Without elements the header can be the complete message, as 0x07 0x00 is for a string, and
  // then it decodes.
  if (sizeCase.count > 0) {
    EXPECT_THROW(Decode(headerOnly), CodecError);
  }
  EXPECT_THROW(Decode(lastByteMissing), CodecError);
}

// GoogleTest wants unique names made of letters, digits and underscores. Kind and count together
// give one, such as Int32ListOf254.
std::string SizeBoundaryName(const testing::TestParamInfo<SizeBoundaryTest::ParamType>& info) {
  static const char* const kNames[] = {"String", "UInt8List", "Int32List", "Float64List", "List", "Map"};
  return std::string(kNames[static_cast<int>(std::get<0>(info.param))]) + "Of" +
         std::to_string(std::get<1>(info.param).count);
}

// Combine pairs the six kinds with the six sizes, which makes 36 tests. Sizes up to 253 take one
// byte, since 0xFE and 0xFF are markers: 0xFE comes before a two-byte size and 0xFF before a
// four-byte one, both little-endian. So 254 becomes 0xFE 0xFE 0x00, and 65536, the first that two
// bytes can't hold, becomes 0xFF 0x00 0x00 0x01 0x00.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, SizeBoundaryTest,
    testing::Combine(testing::Values(Kind::kString, Kind::kUInt8List, Kind::kInt32List,
                                     Kind::kFloat64List, Kind::kList, Kind::kMap),
                     testing::Values(SizeCase{0, {0x00}}, SizeCase{253, {0xFD}},
                                     SizeCase{254, {0xFE, 0xFE, 0x00}},
                                     SizeCase{255, {0xFE, 0xFF, 0x00}},
                                     SizeCase{65535, {0xFE, 0xFF, 0xFF}},
                                     SizeCase{65536, {0xFF, 0x00, 0x00, 0x01, 0x00}})),
    SizeBoundaryName);

// Mixes scalars, typed lists, nesting and unusual keys, so that a cut can fall within a size, a
// number or padding, or between a key and its value. The 300 bytes need the 0xFE size form, as 300
// is above 253.
EncodableValue RichValue() {
  std::vector<uint8_t> bytes(300);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  return EncodableValue(EncodableMap{
      {"name", "Gr\u00fc\u00dfe"},
      {"when", int64_t{1700000000123}},
      {"ratio", 0.25},
      {"flags", EncodableValue(EncodableList{true, false, EncodableValue()})},
      {int32_t{7}, EncodableValue(std::vector<int32_t>{1, -2, 3})},
      {EncodableValue(EncodableList{int32_t{1}, "k"}), EncodableValue(std::vector<float>{0.5f, 2.0f})},
      {"bytes", EncodableValue(std::move(bytes))},
      {"counters", EncodableValue(std::vector<int64_t>{1, 1LL << 40})},
      {"samples", EncodableValue(std::vector<double>{0.1, 0.2})},
      {"nested", EncodableValue(EncodableList{EncodableValue(EncodableList{
                     EncodableValue(EncodableMap{{"deep", EncodableValue(EncodableList{1.5})}})})})},
  });
}

TEST(StandardMessageCodecTest, EveryTruncationOfARichMessageIsRejected) {
  const Bytes full = Encode(RichValue());
  // Shows that the full message decodes, so a prefix is rejected for the cut alone.
  ASSERT_EQ(Decode(full), RichValue());

  // Runs from the empty prefix to one byte short of the full length. None of them can be valid,
  // because the outer map states its entry count at the start and its last entry ends with the
  // message.
  for (size_t length = 0; length < full.size(); ++length) {
    SCOPED_TRACE("prefix of " + std::to_string(length) + " bytes");
    EXPECT_THROW(Decode(Bytes(full.begin(), full.begin() + length)), CodecError);
  }
}

struct Garbage {
  const char* name;
  Bytes bytes;
};

TEST(StandardMessageCodecTest, GarbageIsRejectedWithoutAllocatingForItsClaims) {
  // A size field that claims 4294967295 elements.
  const Bytes hugeCount = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // Gives the huge claims something to read. In a list these zeros would decode as sixteen nulls,
  // so the count itself has to give the message away, not a missing first element.
  const Bytes zeros(16, 0);
  const std::vector<Garbage> cases = {
      {"empty message", {}},
      {"unknown type 5", {0x05}},
      {"unknown type 15", {0x0F}},
      {"unknown type 128", {0x80}},
      {"unknown type 255", {0xFF}},
      {"unknown type inside a list", {0x0C, 0x02, 0x00, 0x05}},
      {"unknown type as a map key", {0x0D, 0x01, 0x10, 0x00}},
      {"string longer than the message", {0x07, 0x0A, 'a', 'b'}},
      {"string with a 16-bit size beyond the end", {0x07, 0xFE, 0xFF, 0xFF, 'a'}},
      {"string with a 32-bit size beyond the end", {0x07, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
      {"16-bit size cut short", {0x07, 0xFE, 0x01}},
      {"32-bit size cut short", {0x07, 0xFF, 0x01, 0x00}},
      {"float64 without its padding", {0x06, 0x00, 0x00}},
      {"huge uint8 list", Concat({{0x08}, hugeCount, zeros})},
      {"huge int32 list", Concat({{0x09}, hugeCount, zeros})},
      {"huge int64 list", Concat({{0x0A}, hugeCount, zeros})},
      {"huge float32 list", Concat({{0x0E}, hugeCount, zeros})},
      {"huge float64 list", Concat({{0x0B}, hugeCount, zeros})},
      {"int32 list one element short", {0x09, 0x02, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}},
      {"huge list", Concat({{0x0C}, hugeCount, zeros})},
      {"huge map", Concat({{0x0D}, hugeCount, zeros})},
      {"map key without a value", {0x0D, 0x01, 0x00}},
      {"trailing byte after null", {0x00, 0x00}},
      {"trailing byte after true", {0x01, 0xFF}},
      {"trailing byte after a list", {0x0C, 0x00, 0x00}},
      {"trailing byte after an int32", {0x03, 0x01, 0x00, 0x00, 0x00, 0x00}},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // Made inside the loop so that each case has its own watch. The limit of 1024 leaves room for
    // small needs such as the exception's text, while memory for a huge count would go far beyond
    // it.
    AllocationWatch watch;
    EXPECT_THROW(Decode(bytes), CodecError);
    EXPECT_LT(watch.Largest(), 1024u);
  }
}

// Lists nested `depth` deep with null at the bottom (0x0C 0x01 ... 0x00), or
// maps nesting through their values (0x0D 0x01 <null key> ... 0x00).
Bytes Nested(uint8_t container, int depth) {
  Bytes bytes;
  for (int i = 0; i < depth; ++i) {
    bytes.push_back(container);
    bytes.push_back(0x01);
    // A map needs a key before the nested value, and null is the shortest at one byte. One level
    // of maps is 0x0D 0x01 0x00 0x00.
    if (container == 0x0D) bytes.push_back(0x00);
  }
  bytes.push_back(0x00);
  return bytes;
}

TEST(StandardMessageCodecTest, NestingIsAcceptedUpToTheLimitAndRejectedBeyond) {
  constexpr int kLimit = StandardMessageCodec::kMaxDepth;
  for (const uint8_t container : {uint8_t{0x0C}, uint8_t{0x0D}}) {
    SCOPED_TRACE(container == 0x0C ? "lists" : "maps");
    const Bytes deepest = Nested(container, kLimit);
    // The null sits at depth 256, the last that ReadValue accepts. Encoding the result again shows
    // that no level was lost.
    EXPECT_EQ(Encode(Decode(deepest)), deepest);
    EXPECT_THROW(Decode(Nested(container, kLimit + 1)), CodecError);
    // The decoder has to stop at the limit; following a million levels first could exhaust the
    // stack.
    EXPECT_THROW(Decode(Nested(container, 1'000'000)), CodecError);
  }
}

// Each list claims the rest of the message and holds an unknown value at the
// bottom: nothing may be reserved on the strength of those counts.
TEST(StandardMessageCodecTest, NestedListCountsReserveNothingAhead) {
  // Exactly the limit, so the value at the bottom is still read and is refused for its type, not
  // for its depth.
  constexpr int kLevels = StandardMessageCodec::kMaxDepth;
  // Keeps the counts above 65535, where the four-byte size form applies and a reserve would be
  // large.
  constexpr size_t kPadding = 1 << 16;
  Bytes bytes;
  for (int level = 0; level < kLevels; ++level) {
    // A level takes 6 bytes: type, 0xFF and four bytes of count. After it come the deeper levels,
    // the unknown value and the padding, so the count equals the bytes remaining, the most that
    // ReadValue lets through. It is 67067 for the outermost list and 65537 for the innermost.
    const size_t rest = (kLevels - level - 1) * 6 + 1 + kPadding;
    bytes.insert(bytes.end(), {0x0C, 0xFF, static_cast<uint8_t>(rest), static_cast<uint8_t>(rest >> 8),
                               static_cast<uint8_t>(rest >> 16), static_cast<uint8_t>(rest >> 24)});
  }
  bytes.push_back(0x05);
  bytes.resize(bytes.size() + kPadding, 0x00);

  AllocationWatch watch;
  EXPECT_THROW(Decode(bytes), CodecError);
  // The message has 256 * 6 + 1 + 65536 = 67073 bytes. Reserving 67067 values, each several bytes
  // wide, would exceed that at the first list.
  EXPECT_LT(watch.Largest(), bytes.size());
}

}  // namespace
}  // namespace toolkit
