#include "host/vpn_plugin/testing/guest_namespace.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "host/vpn_plugin/testing/run_program.h"

namespace morvane::host::testing {

namespace {

// The pid keeps parallel test processes apart, the counter the guests within one process.
std::string UniqueName() {
  static std::atomic<int> next{0};
  return "morvane-guest-" + std::to_string(getpid()) + "-" + std::to_string(next++);
}

}  // namespace

std::unique_ptr<GuestNamespace> GuestNamespace::Create(const std::string& peerNamespace, std::string& whyNot) {
  const std::string name = UniqueName();
  if (!RunProgram({"ip", "netns", "add", name})) {
    whyNot = "cannot make the guest's network namespace";
    return nullptr;
  }
  // Owned from here on, so a failed step below deletes the namespace on return.
  std::unique_ptr<GuestNamespace> guest(new GuestNamespace(name));
  // Order matters: the default route is accepted only once its link is up and addressed.
  const std::vector<std::vector<std::string>> steps = {
      {"ip", "link", "add", "mvguest0", "type", "veth", "peer", "name", "mvguest1", "netns", name},
      {"ip", "link", "set", "mvguest0", "up"},
      {"ip", "-n", name, "link", "set", "mvguest1", "up"},
      {"ip", "-n", name, "link", "set", "lo", "up"},
      {"ip", "addr", "add", "10.202.0.1/24", "dev", "mvguest0"},
      {"ip", "-n", name, "addr", "add", std::string(kAddress) + "/24", "dev", "mvguest1"},
      {"ip", "-n", name, "route", "add", "default", "via", "10.202.0.1"},
      {"ip", "-n", peerNamespace, "route", "add", "10.202.0.0/24", "via", "10.201.0.1"},
      {"sysctl", "-q", "-w", "net.ipv4.ip_forward=1"},
  };
  for (const std::vector<std::string>& step : steps) {
    if (!RunProgram(step)) {
      whyNot = "cannot set up the guest: " + step[1] + " " + step[2] + " failed";
      return nullptr;
    }
  }
  return guest;
}

GuestNamespace::~GuestNamespace() { RunProgram({"ip", "netns", "delete", name_}); }

bool GuestNamespace::RunInside(const std::function<void()>& task) const {
  bool entered = false;
  // setns moves only the calling thread, so a short-lived one enters the guest and the caller
  // stays where it is. The join makes `entered` and captured references usable without a lock.
  std::thread([&] {
    const int guest = open(("/run/netns/" + name_).c_str(), O_RDONLY | O_CLOEXEC);
    if (guest < 0) return;
    entered = setns(guest, CLONE_NEWNET) == 0;
    close(guest);
    if (entered) task();
  }).join();
  return entered;
}

}  // namespace morvane::host::testing
