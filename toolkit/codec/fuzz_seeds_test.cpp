// The codec fuzzer starts from these seeds: messages as the VPN channels
// carry them, so that its first inputs already decode all the way.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/codec/encodable_value_printer.h"
#include "toolkit/codec/standard_method_codec.h"
#include "toolkit/testing/fuzz_seed.h"

namespace toolkit {
namespace {

// The codec takes uint8_t and the seed arrives as chars, so the bytes are copied across. The
// braces reach the iterator-range constructor, because iterators can't become uint8_t elements.
std::vector<uint8_t> Seed(const char* name) {
  const std::string bytes = fuzzSeed(name);
  return {bytes.begin(), bytes.end()};
}

// Gives a null value for an absent key, so a missing member fails the caller's comparison instead
// of dereferencing a null pointer. kNone is static because a reference to it leaves the function;
// a member that is found is borrowed from map and lives only as long as map does.
const EncodableValue& Member(const EncodableValue& map, const char* key) {
  static const EncodableValue kNone;
  const EncodableValue* member = map.Find(key);
  return member == nullptr ? kNone : *member;
}

// ASSERT_NE needs a function that returns void, so this one records the failure with EXPECT_NE,
// names the seed and goes on with a null value.
EncodableValue SuccessValue(const char* name) {
  const MethodEnvelope envelope = StandardMethodCodec::DecodeEnvelope(Seed(name));
  const auto* success = std::get_if<MethodSuccess>(&envelope);
  EXPECT_NE(success, nullptr) << name;
  return success == nullptr ? EncodableValue() : success->value;
}

TEST(CodecFuzzSeedsTest, TheCallsAreTheHostsMethodsWithTheirArguments) {
  const MethodCall connect = StandardMethodCodec::DecodeMethodCall(Seed("connect_call.bin"));
  EXPECT_EQ(connect.method, "connect");
  const std::string* config = Member(connect.arguments, "config").If<std::string>();
  ASSERT_NE(config, nullptr);
  // rfind from position 0 can match only at the start, so a result of 0 means that the text begins
  // with this prefix.
  EXPECT_EQ(config->rfind(R"({"log":{"level":"debug"},"dns":)", 0), 0u) << *config;
  EXPECT_EQ(Member(connect.arguments, "serverName"), EncodableValue("Amsterdam"));

  const MethodCall split = StandardMethodCodec::DecodeMethodCall(Seed("set_split_tunneling_call.bin"));
  EXPECT_EQ(split.method, "setSplitTunneling");
  EXPECT_EQ(Member(split.arguments, "apps"),
            EncodableValue(EncodableList{EncodableValue("/usr/lib/firefox-esr/firefox-esr"),
                                         EncodableValue("/opt/Signal/signal-desktop")}));

  const MethodCall autoConnect = StandardMethodCodec::DecodeMethodCall(Seed("set_auto_connect_call.bin"));
  EXPECT_EQ(autoConnect.method, "setAutoConnect");
  EXPECT_EQ(Member(autoConnect.arguments, "boot"), EncodableValue(true));
  EXPECT_EQ(Member(autoConnect.arguments, "networkChange"), EncodableValue(false));
}

TEST(CodecFuzzSeedsTest, TheEventsAndRepliesAreTheHostsOwn) {
  const EncodableValue status = SuccessValue("status_event.bin");
  EXPECT_EQ(Member(status, "status"), EncodableValue("failed"));
  EXPECT_EQ(Member(status, "error"), EncodableValue("launch_failed"));

  const EncodableValue stats = SuccessValue("stats_event.bin");
  // The expected integers spell out their width: 3605 would fit an int32 but is carried as int64,
  // while 42 is an int32. The seed thus covers both integer types.
  EXPECT_EQ(Member(stats, "upload"), EncodableValue(std::int64_t{5242880}));
  EXPECT_EQ(Member(stats, "download"), EncodableValue(std::int64_t{73400320}));
  EXPECT_EQ(Member(stats, "latency"), EncodableValue(std::int32_t{42}));
  EXPECT_EQ(Member(stats, "uptimeSec"), EncodableValue(std::int64_t{3605}));

  const MethodEnvelope reply = StandardMethodCodec::DecodeEnvelope(Seed("error_reply.bin"));
  const auto* error = std::get_if<MethodError>(&reply);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->code, "START_FAILED");
  EXPECT_EQ(error->message, "Could not start the tunnel process");
}

}  // namespace
}  // namespace toolkit
