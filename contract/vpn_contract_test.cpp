/*
 * Pins the contract's shared constants to texts and types written out by hand, since a comparison
 * drawn from the headers themselves would follow any edit of them. Texts are compared when the
 * tests run. The integer types are compared during compilation, so a changed width stops the build
 * before a test can start.
 */
#include "contract/vpn_contract.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

namespace contract {
namespace {

// Both programs speak these texts on the wire: pinned here so that an edit of
// a constant is never silently a change of the protocol.
TEST(VpnContractTest, ChannelAndMethodNamesAreTheWireTexts) {
  EXPECT_STREQ(channel::kMethods, "com.quorlin/vpn");
  EXPECT_STREQ(channel::kStatusEvents, "com.quorlin/vpn/events");
  EXPECT_STREQ(channel::kStatsEvents, "com.quorlin/vpn/stats");

  // Copied into strings so that contents are compared; the array holds pointers, whose equality
  // says nothing about the text. Comparing whole lists also catches a method that was added,
  // dropped or moved.
  const std::vector<std::string> dispatchOrder(method::kAll.begin(), method::kAll.end());
  EXPECT_EQ(dispatchOrder,
            (std::vector<std::string>{"prepare", "connect", "switchServer", "disconnect", "isRunning",
                                      "setKillSwitch", "setSplitTunneling", "setAutoConnect",
                                      "isIgnoringBatteryOptimizations", "requestDisableBatteryOptimization",
                                      "openVpnSettings", "getInstalledApps", "getDeviceId"}));
}

TEST(VpnContractTest, ConnectFailuresPairCodesAndMessagesWithDistinctReasons) {
  std::vector<std::string> rows;
  std::set<std::string> reasons;
  for (const auto& failure : error::kConnectFailures) {
    rows.push_back(std::string(failure.code) + "|" + failure.message + "|" + failure.reason);
    reasons.insert(failure.reason);
  }
  EXPECT_EQ(rows,
            (std::vector<std::string>{"INVALID_CONFIG|No proxy outbound found in config|invalid_config",
                                      "DNS_FAILED|Could not resolve server address|dns_failed",
                                      "FIREWALL_FAILED|Could not arm kill switch|firewall_failed",
                                      "UAC_CANCELLED|Could not start the tunnel process|uac_cancelled",
                                      "START_FAILED|Could not start the tunnel process|launch_failed",
                                      "START_FAILED|Could not start the tunnel process|exited_immediately",
                                      "ADAPTER_TIMEOUT|WinTUN adapter did not come up|adapter_timeout"}));
  // A set drops duplicates, so equal sizes mean that no reason occurs twice. Two failures share
  // START_FAILED and its message; only launch_failed and exited_immediately tell them apart.
  EXPECT_EQ(reasons.size(), error::kConnectFailures.size());
  EXPECT_EQ(reasons.count(error::kCoreExited), 0u);
  EXPECT_STREQ(error::kCoreExited, "core_exited");
  EXPECT_STREQ(error::kInvalidArgs.code, "INVALID_ARGS");
  EXPECT_STREQ(error::kInvalidArgs.message, "config required");
}

TEST(VpnContractTest, StatisticsKeysCarryTheirCodecWidths) {
  EXPECT_STREQ(stats::kUpload.name, "upload");
  EXPECT_STREQ(stats::kDownload.name, "download");
  EXPECT_STREQ(stats::kLatency.name, "latency");
  EXPECT_STREQ(stats::kUptimeSec.name, "uptimeSec");
  // The codec encodes 32-bit and 64-bit integers differently, so a changed width changes the bytes
  // on the wire even when the key stays the same.
  static_assert(std::is_same_v<decltype(stats::kUpload)::Value, std::int64_t>);
  static_assert(std::is_same_v<decltype(stats::kDownload)::Value, std::int64_t>);
  static_assert(std::is_same_v<decltype(stats::kLatency)::Value, std::int32_t>);
  static_assert(std::is_same_v<decltype(stats::kUptimeSec)::Value, std::int64_t>);
}

}  // namespace
}  // namespace contract
