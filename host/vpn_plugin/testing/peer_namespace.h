#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace morvane::host::testing {

// TCP listeners on every IPv4 and IPv6 address of the calling thread's
// network namespace; the kernel completes connections to them without
// anyone accepting.
class Listeners {
 public:
  // Check `listening()` afterwards.
  explicit Listeners(std::uint16_t port);
  ~Listeners();
  Listeners(const Listeners&) = delete;
  Listeners& operator=(const Listeners&) = delete;

  bool listening() const { return fds_.size() == 2; }

 private:
  std::vector<int> fds_;
};

// A second network namespace, standing for the network outside the
// machine: the calling thread's namespace reaches it through a veth pair.
// Its end holds the addresses below, each with a TCP listener.
class PeerNamespace {
 public:
  static constexpr char kFirstIpv4[] = "10.201.0.2";
  static constexpr char kSecondIpv4[] = "10.201.0.3";
  static constexpr char kIpv6[] = "fd00:201::2";

  // None, with `whyNot`, when it cannot be set up.
  static std::unique_ptr<PeerNamespace> Create(std::uint16_t port, std::string& whyNot);
  ~PeerNamespace();
  PeerNamespace(const PeerNamespace&) = delete;
  PeerNamespace& operator=(const PeerNamespace&) = delete;

  const std::string& name() const { return name_; }

  // Both ends forget what they learnt of each other's link-layer address,
  // so that the next packets have to find their neighbour again.
  bool ForgetNeighbours();

 private:
  explicit PeerNamespace(std::string name) : name_(std::move(name)) {}

  std::string name_;
  std::unique_ptr<Listeners> listeners_;
};

}  // namespace morvane::host::testing
