/*
 * Runs the machine identifier and the keyed hash against the system they are built on. The
 * identifier has to look like a GUID and stay the same over two reads; the hash has to give a
 * published answer byte for byte.
 */
#include "host/platform/device_id.h"

#include <gtest/gtest.h>

#include <array>

#include "host/platform/keyed_hash.h"

namespace morvane::host::platform {
namespace {

// Wants 36 characters: dashes at indexes 8, 13, 18 and 23, hex digits of either case elsewhere. A
// GUID in braces has 38 characters and fails on its length.
bool IsGuidText(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (dash ? c != '-' : !hex) return false;
  }
  return true;
}

TEST(WindowsMachineIdTest, IsTheMachineGuidTheSameEveryTime) {
  const std::optional<std::string> id = MachineId();
  ASSERT_TRUE(id) << "Wine writes a MachineGuid when it makes its prefix";
  EXPECT_TRUE(IsGuidText(*id)) << *id;
  EXPECT_EQ(MachineId(), id);
}

TEST(WindowsKeyedHashTest, MatchesTheKnownAnswersOfRfc4231) {
  // Test case 2: key "Jefe", data "what do ya want for nothing?".
  const std::string key = "Jefe";
  const std::string data = "what do ya want for nothing?";
  const std::array<std::uint8_t, 32> expected = {0x5b, 0xdc, 0xc1, 0x46, 0xbf, 0x60, 0x75, 0x4e, 0x6a, 0x04, 0x24,
                                                 0x26, 0x08, 0x95, 0x75, 0xc7, 0x5a, 0x00, 0x3f, 0x08, 0x9d, 0x27,
                                                 0x39, 0x83, 0x9d, 0xec, 0x58, 0xb9, 0x64, 0xec, 0x38, 0x43};
  // The result is an optional: compared with a plain array, a failed hash is unequal just as a
  // wrong byte is.
  EXPECT_EQ(HmacSha256({reinterpret_cast<const std::uint8_t*>(key.data()), key.size()},
                       {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()}),
            expected);
}

}  // namespace
}  // namespace morvane::host::platform
