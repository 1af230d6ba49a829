#include "host/vpn_plugin/testing/tunnel_checks.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

#include "host/vpn_plugin/testing/run_program.h"

namespace morvane::host::testing {

namespace {

// Only keeps a broken test from hanging.
constexpr time_t kEchoPatienceSeconds = 20;

struct ProcessStat {
  std::string command;
  pid_t parent = 0;
};

// From /proc/<pid>/stat: the command sits in parentheses and may hold any
// character, so the fields after it are read from the last ')'. None for a
// process that ended between the listing and the read: its file then reads
// as an error (no such process), which the stream keeps to itself.
std::optional<ProcessStat> ReadStat(const std::filesystem::path& folder) {
  std::ifstream file(folder / "stat");
  std::string text;
  if (!std::getline(file, text, '\0')) return std::nullopt;
  const std::size_t open = text.find('(');
  const std::size_t close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
  std::istringstream rest(text.substr(close + 1));
  char state = 0;
  ProcessStat stat;
  if (!(rest >> state >> stat.parent)) return std::nullopt;
  stat.command = text.substr(open + 1, close - open - 1);
  return stat;
}

}  // namespace

std::vector<pid_t> CoreChildren(const std::filesystem::path& core) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::canonical(core, error);
  std::map<pid_t, ProcessStat> processes;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (std::optional<ProcessStat> stat = ReadStat(entry.path())) processes[std::stoi(name)] = std::move(*stat);
  }
  // The core runs as our child, or as the child of the supervisor we started.
  std::set<pid_t> parents{getpid()};
  for (const auto& [pid, stat] : processes) {
    if (stat.parent == getpid()) parents.insert(pid);
  }
  std::vector<pid_t> found;
  for (const auto& [pid, stat] : processes) {
    if (parents.count(stat.parent) == 0) continue;
    std::error_code unreadable;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", unreadable);
    // An ended child no longer shows its program, only its name.
    const bool runsCore = unreadable ? stat.command == core.filename().string().substr(0, 15) : exe == program;
    if (runsCore) found.push_back(pid);
  }
  return found;
}

std::vector<std::string> RoutesThrough(const std::string& adapter) {
  std::vector<std::string> routes;
  for (const char* family : {"-4", "-6"}) {
    std::string output;
    EXPECT_TRUE(RunProgram({"ip", family, "route", "show", "table", "all"}, &output)) << "ip " << family << " route";
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      if ((line + " ").find(" dev " + adapter + " ") != std::string::npos) routes.push_back(line);
    }
  }
  return routes;
}

bool KillSwitchRulesInForce() {
  std::string tables;
  EXPECT_TRUE(RunProgram({kNft, "list", "tables"}, &tables)) << "nft list tables";
  return tables.find("table inet morvanevpn_kill_switch\n") != std::string::npos;
}

std::size_t EchoThroughTunnel(std::size_t payloadSize) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    ADD_FAILURE() << "no socket for an echo through the tunnel";
    return 0;
  }
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, kTunnelLocal, &local.sin_addr);
  socklen_t size = sizeof local;
  timeval patience{kEchoPatienceSeconds, 0};
  const bool ready = bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                     getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) == 0 &&
                     setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience) == 0;
  sockaddr_in peer = local;
  inet_pton(AF_INET, kTunnelPeer, &peer.sin_addr);
  const std::string payload(payloadSize, 'x');
  std::string answer(payloadSize + 16, '\0');
  const bool echoed = ready &&
                      sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&peer), sizeof peer) >= 0 &&
                      recv(fd, answer.data(), answer.size(), 0) == static_cast<ssize_t>(payloadSize);
  close(fd);
  EXPECT_TRUE(echoed) << "no echo through the tunnel";
  // With the IPv4 and UDP headers.
  return echoed ? payloadSize + 28 : 0;
}

}  // namespace morvane::host::testing
