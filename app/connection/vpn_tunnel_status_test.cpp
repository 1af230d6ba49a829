/*
 * Checks the status conversions in both directions: for the listed values the name, the text form
 * and the parsed result must agree, and texts that differ in case or spacing must fall back to
 * idle.
 */
#include "app/connection/vpn_tunnel_status.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(VpnTunnelStatusTest, TextFormAndWireTextNameTheValue) {
  // The texts are spelled out rather than taken from the contract constants, so a changed wire
  // text fails here.
  const std::vector<std::pair<VpnTunnelStatus, const char*>> cases{
      {VpnTunnelStatus::idle, "idle"},
      {VpnTunnelStatus::preparing, "preparing"},
      {VpnTunnelStatus::connecting, "connecting"},
      {VpnTunnelStatus::connected, "connected"},
      {VpnTunnelStatus::disconnecting, "disconnecting"},
      {VpnTunnelStatus::failed, "failed"},
  };
  for (const auto& [status, name] : cases) {
    EXPECT_EQ(vpnTunnelStatusName(status), name);
    EXPECT_EQ(toString(status), QStringLiteral("VpnTunnelStatus.") + QString::fromUtf8(name));
    EXPECT_EQ(parseVpnStatus(name), status) << name;
  }
}

TEST(VpnTunnelStatusTest, AnyOtherTextIsIdle) {
  for (const char* text : {"", "Connected", "CONNECTING", " connected", "connected ", "unknown"}) {
    EXPECT_EQ(parseVpnStatus(text), VpnTunnelStatus::idle) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace morvane
