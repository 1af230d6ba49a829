/*
 * Tests the device id from three sides: exact answers for given machine ids, general properties
 * such as form, stability and difference, and the id of the machine the tests run on. The first
 * two pass a machine id in, so they give the same result anywhere; the last asks the platform and
 * accepts a machine without an id.
 */
#include "host/vpn_plugin/device_id.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "host/platform/device_id.h"

namespace morvane::host {
namespace {

// A random (version 4, RFC 4122 variant) UUID in lower case.
bool IsRandomUuid(std::string_view text) {
  // Here x stands for a lower-case hex digit and v for the variant digit, whose top two bits are
  // 10 and which is therefore 8, 9, a or b. The dashes and the 4 must match as they are.
  constexpr std::string_view kForm = "xxxxxxxx-xxxx-4xxx-vxxx-xxxxxxxxxxxx";
  if (text.size() != kForm.size()) return false;
  for (size_t i = 0; i < kForm.size(); ++i) {
    const char c = text[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    const bool fits = kForm[i] == 'x'   ? hex
                      : kForm[i] == 'v' ? std::string_view("89ab").find(c) != std::string_view::npos
                                        : c == kForm[i];
    if (!fits) return false;
  }
  return true;
}

// Lets ids be compared by their digits alone, however they are grouped.
std::string WithoutDashes(std::string text) {
  std::erase(text, '-');
  return text;
}

struct KnownAnswer {
  const char* name;
  std::string machineId;
  std::string deviceId;
  // Found by GoogleTest through argument-dependent lookup, so a failure shows the case's name.
  friend void PrintTo(const KnownAnswer& value, std::ostream* out) { *out << value.name; }
};

class DeviceIdKnownAnswerTest : public ::testing::TestWithParam<KnownAnswer> {};

// Expected values computed apart from this code, as the first 16 bytes of
//   printf 2902c9355eced8223d735aa3a2483ee3 | xxd -r -p |
//     openssl dgst -sha256 -mac HMAC -macopt hexkey:<machine id>
// (`-macopt key:<text>` for ids that are not 32 hex digits), with byte 6 set
// to version 4 and byte 8 to the RFC 4122 variant. For a real machine id
// `systemd-id128 machine-id --app-specific=2902c935... --uuid` agrees.
TEST_P(DeviceIdKnownAnswerTest, IsTheApplicationSpecificIdOfTheMachineId) {
  EXPECT_EQ(GetDeviceId(GetParam().machineId), GetParam().deviceId);
}

// Upper and lower case hex must agree because both decode to the same 16 key bytes. The last three
// cases use the text itself as the key: two are not 32 characters long, and the third has the
// right length but fails at its first pair, "zz".
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceIdKnownAnswerTest,
    ::testing::Values(
        KnownAnswer{"VersionAndVariantSet", "d41d8cd98f00b204e9800998ecf8427e", "9ddc557e-3fdf-4fe1-a05c-107d2185bb04"},
        KnownAnswer{"UpperCaseHex", "D41D8CD98F00B204E9800998ECF8427E", "9ddc557e-3fdf-4fe1-a05c-107d2185bb04"},
        KnownAnswer{"VersionAndVariantAlreadyThere", "8f3b2a41c07d4e95b6a1d2c3e4f50617",
                    "ac72442e-c35f-4253-a05b-2e24fd961c3b"},
        KnownAnswer{"NotHex", "not-a-machine-id", "bb88836e-6ecd-44d4-ba38-4e9c345a258d"},
        KnownAnswer{"ThirtyTwoCharactersNotAllHex", "zz1219c7c4c5404aaa1f6d2a48adfda4",
                    "e0097132-9f45-4606-9e38-2441824b76f4"},
        KnownAnswer{"UuidWithDashes", "3d1219c7-c4c5-404a-aa1f-6d2a48adfda4", "d1578f3b-99e5-4f28-8090-28accfcaf4fb"}),
    [](const ::testing::TestParamInfo<KnownAnswer>& info) { return std::string(info.param.name); });

TEST(DeviceIdTest, NeverGivesTheMachineIdAway) {
  // The last id consists of the same bytes as the application id, so key and message are equal
  // there.
  for (const std::string machineId : {"d41d8cd98f00b204e9800998ecf8427e", "3d1219c7-c4c5-404a-aa1f-6d2a48adfda4",
                                      "not-a-machine-id", "2902c9355eced8223d735aa3a2483ee3"}) {
    const auto id = GetDeviceId(machineId);
    ASSERT_TRUE(id) << machineId;
    EXPECT_TRUE(IsRandomUuid(*id)) << *id;
    EXPECT_EQ(id->find(machineId), std::string::npos);
    // Compared again without dashes, since the dashes of a UUID would hide a machine id copied
    // digit for digit.
    EXPECT_EQ(WithoutDashes(*id).find(WithoutDashes(machineId)), std::string::npos);
  }
}

TEST(DeviceIdTest, StaysTheSameForTheSameMachine) {
  EXPECT_EQ(GetDeviceId("d41d8cd98f00b204e9800998ecf8427e"), GetDeviceId("d41d8cd98f00b204e9800998ecf8427e"));
  EXPECT_EQ(GetDeviceId(), GetDeviceId());
}

TEST(DeviceIdTest, DiffersBetweenMachines) {
  // The first two ids differ only in their last hex digit, so the whole key has to count; the next
  // two take the path for ids that are not hex.
  EXPECT_NE(GetDeviceId("d41d8cd98f00b204e9800998ecf8427e"), GetDeviceId("d41d8cd98f00b204e9800998ecf8427f"));
  EXPECT_NE(GetDeviceId("machine-a"), GetDeviceId("machine-b"));
}

TEST(DeviceIdTest, NoneWithoutAMachineId) { EXPECT_EQ(GetDeviceId(""), std::nullopt); }

TEST(DeviceIdTest, ThisMachinesIdComesFromItsMachineId) {
  const auto machineId = platform::MachineId();
  // Without a machine id there is nothing to derive from, and the only right answer is none.
  if (!machineId) {
    EXPECT_EQ(GetDeviceId(), std::nullopt);
    return;
  }
  EXPECT_EQ(GetDeviceId(), GetDeviceId(*machineId));
  EXPECT_NE(GetDeviceId(), machineId);
}

}  // namespace
}  // namespace morvane::host
