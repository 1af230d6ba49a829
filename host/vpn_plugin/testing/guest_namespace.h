#pragma once

#include <functional>
#include <memory>
#include <string>

namespace morvane::host::testing {

// A guest of the machine (a container, a virtual machine, a device on a
// shared connection): a network namespace whose only way out is a veth pair
// to the calling thread's namespace, which forwards for it. The peer in
// `peerNamespace` is given the way back.
class GuestNamespace {
 public:
  static constexpr char kAddress[] = "10.202.0.2";

  // None, with `whyNot`, when it cannot be set up.
  static std::unique_ptr<GuestNamespace> Create(const std::string& peerNamespace, std::string& whyNot);
  ~GuestNamespace();
  GuestNamespace(const GuestNamespace&) = delete;
  GuestNamespace& operator=(const GuestNamespace&) = delete;

  // Runs `task` on a thread inside the guest and waits for it; what it
  // starts (child processes) runs there too. False when the thread could
  // not get in, and `task` did not run.
  bool RunInside(const std::function<void()>& task) const;

 private:
  explicit GuestNamespace(std::string name) : name_(std::move(name)) {}

  std::string name_;
};

}  // namespace morvane::host::testing
