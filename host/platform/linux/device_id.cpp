/*
 * Finds a machine id by trying a list of text files in order and taking the first usable first
 * line. The call without arguments hands two fixed paths to the one that takes a list. Nothing is
 * kept between calls, so each one reads the files again.
 */
#include "host/platform/device_id.h"

#include <fstream>
#include <string_view>

namespace morvane::host::platform {

namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::optional<std::string> FirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  const std::string_view id = Trimmed(line);
  // Written so during a first boot that has not finished; every such
  // machine would share it.
  if (id.empty() || id == "uninitialized") return std::nullopt;
  // The id still points into `line`, which ends with this function, so the text is copied out.
  return std::string(id);
}

}  // namespace

std::optional<std::string> MachineId(const std::vector<std::filesystem::path>& files) {
  for (const auto& file : files) {
    if (auto id = FirstLine(file)) return id;
  }
  return std::nullopt;
}

std::optional<std::string> MachineId() { return MachineId({"/etc/machine-id", "/var/lib/dbus/machine-id"}); }

}  // namespace morvane::host::platform
