#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace morvane::host::testing {

// The system resolver's name server, played inside the calling thread's
// network namespace: the stub claims the first IPv4 name server address of
// /etc/resolv.conf there and answers from its own table, every other name
// with "no such name". Lookups in that namespace then never leave it.
class DnsStub {
 public:
  struct Entry {
    std::string name;
    std::vector<std::string> ipv4;
    std::vector<std::string> ipv6;
  };

  // None, with `whyNot`, where the resolver cannot be played here.
  static std::unique_ptr<DnsStub> Start(std::vector<Entry> entries, std::string& whyNot);
  ~DnsStub();
  DnsStub(const DnsStub&) = delete;
  DnsStub& operator=(const DnsStub&) = delete;

 private:
  DnsStub(int fd, std::vector<Entry> entries);
  void Serve();

  const int fd_;
  const std::vector<Entry> entries_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace morvane::host::testing
