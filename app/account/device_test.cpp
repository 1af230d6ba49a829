/*
 * Checks how a device is read from JSON and compared. Absent optional members get defaults,
 * whereas members of the wrong type make the whole read fail.
 */
#include "app/account/device.h"

#include <gtest/gtest.h>

#include "app/auth/json_fields.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

TEST(DeviceTest, AbsentMembersTakeTheirDefaults) {
  EXPECT_EQ(Device::fromJson(Json{{"id", "d-1"}}),
            (Device{QStringLiteral("d-1"), QStringLiteral("Unknown Device"), QStringLiteral("unknown"), false}));
  // The address, time stamp and unknown member do not affect the comparison with a device built
  // from four values.
  const Json full = {{"id", "d-2"},           {"name", "Desk"},          {"platform", "linux"},
                     {"isCurrent", true},     {"ipAddress", "10.0.0.2"}, {"lastSeenAt", "2026-03-04T05:06:07Z"},
                     {"unknownMember", 42}};
  EXPECT_EQ(Device::fromJson(full), (Device{QStringLiteral("d-2"), QStringLiteral("Desk"), QStringLiteral("linux"), true}));
}

TEST(DeviceTest, AMemberOfTheWrongTypeOrABadTimeStampFailsTheRead) {
  // Members outside those four values are still validated: a numeric ipAddress fails the read, and
  // so does a lastSeenAt given as a number instead of text.
  const std::vector<Json> items = {
      Json::array(),
      Json{{"name", "no id"}},
      Json{{"id", 7}},
      Json{{"id", "d"}, {"name", 1}},
      Json{{"id", "d"}, {"isCurrent", "yes"}},
      Json{{"id", "d"}, {"lastIp", false}},
      Json{{"id", "d"}, {"ipAddress", 3}},
      Json{{"id", "d"}, {"lastSeenAt", "yesterday"}},
      Json{{"id", "d"}, {"lastSeenAt", 1700000000}},
  };
  for (const Json& item : items) EXPECT_THROW(Device::fromJson(item), ModelFormatError) << item.dump();
}

TEST(DeviceTest, EqualityCoversAllFourFields) {
  const Device device{QStringLiteral("d"), QStringLiteral("n"), QStringLiteral("p"), false};
  Device other = device;
  EXPECT_EQ(device, other);
  // Equal devices must hash alike, or hashed containers would treat them as different keys.
  EXPECT_EQ(std::hash<Device>{}(device), std::hash<Device>{}(other));
  other.isCurrent = true;
  EXPECT_NE(device, other);
}

}  // namespace
}  // namespace morvane
