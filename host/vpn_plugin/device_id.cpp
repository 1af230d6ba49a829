#include "host/vpn_plugin/device_id.h"

#include <array>
#include <cstdint>
#include <vector>

#include "host/platform/device_id.h"
#include "host/platform/keyed_hash.h"

namespace morvane::host {

namespace {

// Our application's own id, mixed into the machine id. Changing it changes
// every device's id.
constexpr std::array<std::uint8_t, 16> kApplicationId = {0x29, 0x02, 0xc9, 0x35, 0x5e, 0xce, 0xd8, 0x22,
                                                         0x3d, 0x73, 0x5a, 0xa3, 0xa2, 0x48, 0x3e, 0xe3};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The 16 bytes of a machine id written as 32 hex digits; otherwise the
// text's own bytes, so that an id of another form still gives a stable key.
std::vector<std::uint8_t> KeyOf(std::string_view machineId) {
  std::vector<std::uint8_t> bytes;
  if (machineId.size() == 32) {
    for (size_t i = 0; i < machineId.size(); i += 2) {
      const int high = HexValue(machineId[i]);
      const int low = HexValue(machineId[i + 1]);
      if (high < 0 || low < 0) break;
      bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    if (bytes.size() == 16) return bytes;
  }
  return {machineId.begin(), machineId.end()};
}

std::string UuidText(const std::uint8_t* id) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kDigits[id[i] >> 4];
    text += kDigits[id[i] & 0x0f];
  }
  return text;
}

}  // namespace

std::optional<std::string> GetDeviceId(std::string_view machineId) {
  if (machineId.empty()) return std::nullopt;
  const std::vector<std::uint8_t> key = KeyOf(machineId);
  // The form systemd uses for application-specific machine ids: the first
  // half of HMAC-SHA256 keyed with the machine id over the application id,
  // marked as a random (version 4) UUID.
  std::optional<std::array<std::uint8_t, 32>> mac = platform::HmacSha256(key, kApplicationId);
  if (!mac) return std::nullopt;
  (*mac)[6] = static_cast<std::uint8_t>(((*mac)[6] & 0x0f) | 0x40);
  (*mac)[8] = static_cast<std::uint8_t>(((*mac)[8] & 0x3f) | 0x80);
  return UuidText(mac->data());
}

std::optional<std::string> GetDeviceId() {
  const auto machineId = platform::MachineId();
  if (!machineId) return std::nullopt;
  return GetDeviceId(*machineId);
}

}  // namespace morvane::host
