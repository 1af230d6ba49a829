#pragma once

#include <memory>
#include <string>

namespace nimbrel::testing {

// A network namespace of a test's own (`ip netns add`), which the calling
// thread, and every process it starts, lives in until the object goes; then
// the thread returns and the namespace is removed. Nothing a test does to
// adapters there reaches the machine's own network.
class NetworkNamespace {
 public:
  // None, with `whyNot`, where this machine does not allow it.
  static std::unique_ptr<NetworkNamespace> Enter(std::string& whyNot);

  ~NetworkNamespace();
  NetworkNamespace(const NetworkNamespace&) = delete;
  NetworkNamespace& operator=(const NetworkNamespace&) = delete;

  const std::string& name() const { return name_; }

 private:
  NetworkNamespace(std::string name, int original) : name_(std::move(name)), original_(original) {}

  std::string name_;
  int original_;
};

}  // namespace nimbrel::testing
