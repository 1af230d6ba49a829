#include <unistd.h>

#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "host/platform/files.h"
#include "host/platform/firewall.h"

namespace morvane::host::platform {

namespace {

constexpr char kRecordFileName[] = "kill_switch_armed";

// Rules live until the machine restarts, and only in the network namespace
// they were put into: a record from another boot or namespace says nothing.
std::optional<std::string> RulesScope() {
  std::ifstream bootFile("/proc/sys/kernel/random/boot_id");
  std::string bootId;
  if (!std::getline(bootFile, bootId) || bootId.empty()) return std::nullopt;
  std::array<char, 128> link{};
  const ssize_t length = readlink("/proc/thread-self/ns/net", link.data(), link.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) return std::nullopt;
  return bootId + "\n" + std::string(link.data(), static_cast<std::size_t>(length)) + "\n";
}

}  // namespace

bool KillSwitchRulesRecorded(const std::filesystem::path& recordFolder) {
  std::ifstream file(recordFolder / kRecordFileName, std::ios::binary);
  if (!file) return false;
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::optional<std::string> scope = RulesScope();
  // When the scope cannot be told, a record is taken at its word.
  return !scope || text == *scope;
}

void RecordKillSwitchRules(const std::filesystem::path& recordFolder, bool inForce) {
  const std::filesystem::path path = recordFolder / kRecordFileName;
  if (!inForce) {
    RemoveFile(path);
    return;
  }
  WritePrivateFile(path, RulesScope().value_or(""));
}

bool RecordKillSwitchArming(const std::filesystem::path& recordFolder) {
  const bool recorded = KillSwitchRulesRecorded(recordFolder);
  RecordKillSwitchRules(recordFolder, true);
  return recorded;
}

}  // namespace morvane::host::platform
