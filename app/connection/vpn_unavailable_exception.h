#pragma once

#include <QString>
#include <exception>

namespace morvane {

// The host has no VPN plug-in: nothing handles the method channel, or it
// answers "not implemented". All instances are the same failure.
class VpnUnavailableException : public std::exception {
 public:
  static constexpr const char* kMessage = "VPN is not available on this platform yet.";

  QString message() const { return QString::fromUtf8(kMessage); }
  QString toString() const { return message(); }
  const char* what() const noexcept override { return kMessage; }

  bool operator==(const VpnUnavailableException&) const { return true; }
};

}  // namespace morvane
