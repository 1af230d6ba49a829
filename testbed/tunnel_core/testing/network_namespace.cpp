/*
 * Moves the calling thread into a fresh network namespace and back again. Enter checks for root
 * and the TUN device, creates the namespace with `ip`, then opens the thread's current one and the
 * new one before switching. The object keeps the descriptor of the old one for the way back.
 */
#include "testbed/tunnel_core/testing/network_namespace.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <vector>

extern char** environ;

namespace nimbrel::testing {

namespace {

// Runs `ip` with these arguments; true when it succeeded.
bool RunIp(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "ip");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "ip", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string UniqueName() {
  static std::atomic<int> next{0};
  // The pid separates test processes running at once, the counter the namespaces within one:
  // morvane-test-4321-0, then morvane-test-4321-1.
  return "morvane-test-" + std::to_string(getpid()) + "-" + std::to_string(next++);
}

}  // namespace

std::unique_ptr<NetworkNamespace> NetworkNamespace::Enter(std::string& whyNot) {
  if (geteuid() != 0) {
    whyNot = "needs root to make a network namespace and TUN adapters";
    return nullptr;
  }
  if (access("/dev/net/tun", R_OK | W_OK) != 0) {
    whyNot = "this machine has no TUN driver (/dev/net/tun)";
    return nullptr;
  }
  const std::string name = UniqueName();
  if (!RunIp({"netns", "add", name})) {
    whyNot = "cannot make a network namespace here (ip netns add failed)";
    return nullptr;
  }
  // Opened before setns, since afterwards this path would lead to the new namespace. It names the
  // thread, not the process, because setns moves only the calling thread.
  const int original = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
  const int target = open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
  const bool entered = original >= 0 && target >= 0 && setns(target, CLONE_NEWNET) == 0;
  if (target >= 0) close(target);
  if (!entered) {
    if (original >= 0) close(original);
    RunIp({"netns", "delete", name});
    whyNot = "cannot enter the network namespace " + name;
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<NetworkNamespace>(new NetworkNamespace(name, original));
}

NetworkNamespace::~NetworkNamespace() {
  // Must run on the thread that called Enter, as it moves only the current one.
  setns(original_, CLONE_NEWNET);
  close(original_);
  RunIp({"netns", "delete", name_});
}

}  // namespace nimbrel::testing
