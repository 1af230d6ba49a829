#include "host/platform/autostart.h"

#include <cstdio>
#include <optional>

#include "host/platform/files.h"
#include "host/platform/folders.h"
#include "host/platform/linux/desktop_exec.h"

namespace morvane::host::platform {

namespace {

constexpr std::string_view kDisplayName = "Morvane VPN";

// A plain file name of its own: nothing that leads out of the folder or
// hides the entry.
bool IsEntryName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> AutostartFolder() {
  const auto config = UserConfigFolder();
  if (!config) return std::nullopt;
  return *config / "autostart";
}

std::string EntryText(std::string_view exec) {
  std::string text = "[Desktop Entry]\nType=Application\nName=";
  text += kDisplayName;
  text += "\nExec=";
  text += exec;
  text += "\nX-GNOME-Autostart-enabled=true\n";
  return text;
}

}  // namespace

bool WriteAutostartEntry(std::string_view name, const std::filesystem::path& program,
                         const std::vector<std::string>& arguments) {
  if (!IsEntryName(name)) return false;
  std::vector<std::string> argv{program.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const auto exec = DesktopExecValue(argv);
  const auto folder = AutostartFolder();
  if (!exec || !folder || !MakeUserFolders(*folder)) return false;

  // Written beside the entry and renamed over it, so the session never
  // reads half an entry. Only the user's own session reads it.
  const std::filesystem::path entry = *folder / (std::string(name) + ".desktop");
  const std::filesystem::path fresh = *folder / ("." + std::string(name) + ".desktop.new");
  if (!WritePrivateFile(fresh, EntryText(*exec))) return false;
  if (std::rename(fresh.c_str(), entry.c_str()) == 0) return true;
  RemoveFile(fresh);
  return false;
}

bool RemoveAutostartEntry(std::string_view name) {
  if (!IsEntryName(name)) return false;
  const auto folder = AutostartFolder();
  if (!folder) return false;
  const std::filesystem::path entry = *folder / (std::string(name) + ".desktop");
  return RemoveFile(entry) || !PathExists(entry);
}

}  // namespace morvane::host::platform
