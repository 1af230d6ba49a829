#include "host/vpn_plugin/testing/held_runs.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <utility>

#include "host/platform/testing/test_patience.h"

namespace morvane::host::testing {

namespace {

// Notes its pid beside its gate, reads the gate (a pipe, so the read waits
// for the test's word), then becomes the program, so that its end is the
// program's: sh -c SCRIPT GATE PROGRAM ARGUMENTS...
constexpr char kHeldRun[] = "gate=$0; echo $$ > \"$gate.pid\"; read word < \"$gate\"; exec \"$@\"";

// A pid file descriptor of the run, taken before it may end and be reaped.
int EndOf(pid_t pid) { return pid > 0 ? static_cast<int>(syscall(SYS_pidfd_open, pid, 0)) : -1; }

bool WaitUntilEnded(int end) {
  pollfd ready{end, POLLIN, 0};
  int got;
  do {
    got = poll(&ready, 1, static_cast<int>(std::chrono::milliseconds(kPatience).count()));
  } while (got < 0 && errno == EINTR);
  close(end);
  return got == 1;
}

}  // namespace

HeldRuns::Command HeldRuns::Hold(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  std::filesystem::path gate;
  {
    const std::lock_guard lock(mutex_);
    gate = folder_ / ("held-" + std::to_string(made_++));
    if (mkfifo(gate.c_str(), S_IRUSR | S_IWUSR) == 0) gates_.push_back(gate);
  }
  Command command{"/bin/sh", {"-c", kHeldRun, gate.string(), program.string()}};
  command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
  return command;
}

bool HeldRuns::ReleaseAll() {
  std::vector<std::filesystem::path> gates;
  {
    const std::lock_guard lock(mutex_);
    gates = std::exchange(gates_, {});
  }
  bool allEnded = true;
  for (const std::filesystem::path& gate : gates) {
    // Opening the gate waits for its run to be at it, with its pid noted.
    const int word = open(gate.c_str(), O_WRONLY | O_CLOEXEC);
    pid_t pid = 0;
    std::ifstream(gate.string() + ".pid") >> pid;
    const int end = EndOf(pid);
    const bool told = word >= 0 && end >= 0 && write(word, "go\n", 3) == 3;
    if (word >= 0) close(word);
    const bool ended = end >= 0 && WaitUntilEnded(end);
    allEnded = told && ended && allEnded;
  }
  return allEnded;
}

}  // namespace morvane::host::testing
