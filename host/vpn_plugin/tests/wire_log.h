#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/channels/binary_messenger.h"

namespace morvane::host::testing {

// The app's side of the messenger, passed through to `inner`, with what
// crosses the VPN channels written down in the order the app sees it:
// "call connect", "reply connect: null", "reply connect: error DNS_FAILED",
// "event connecting", "event failed: dns_failed". Statistics events are
// counted, not listed.
class WireLog final : public toolkit::BinaryMessenger {
 public:
  explicit WireLog(toolkit::BinaryMessenger& inner) : inner_(inner) {}
  WireLog(const WireLog&) = delete;
  WireLog& operator=(const WireLog&) = delete;

  void Send(const std::string& channel, std::vector<uint8_t> message, toolkit::BinaryReply reply = {}) override;
  void SetMessageHandler(const std::string& channel, toolkit::BinaryMessageHandler handler) override;

  std::vector<std::string> entries() const;
  // The entries after the latest `entry`; empty when it never came.
  std::vector<std::string> after(const std::string& entry) const;
  // The configuration of the latest connect call.
  std::optional<std::string> lastConnectConfig() const;
  std::size_t statsEvents() const;

 private:
  void Add(std::string entry);

  toolkit::BinaryMessenger& inner_;
  mutable std::mutex mutex_;
  std::vector<std::string> entries_;
  std::optional<std::string> lastConnectConfig_;
  std::size_t statsEvents_ = 0;
};

}  // namespace morvane::host::testing
