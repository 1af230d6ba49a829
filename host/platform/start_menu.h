#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morvane::host::platform {

// What one menu entry starts.
struct MenuEntry {
  // The program's absolute path, as the launcher would run it.
  std::filesystem::path target;
  // The entry's own name for it; empty when it has none.
  std::string label = {};
  // The icon the entry names: a theme icon's name or an absolute file path;
  // empty when it names none.
  std::string icon = {};
};

// What the platform needs on a thread while it reads menu entries (on
// Windows COM, apartment-threaded), for the object's life.
class MenuScanScope {
 public:
  MenuScanScope();
  ~MenuScanScope();
  MenuScanScope(const MenuScanScope&) = delete;
  MenuScanScope& operator=(const MenuScanScope&) = delete;

 private:
  [[maybe_unused]] bool initialised_ = false;
};

// The folders that hold the start menu's entries, the user's own first (on
// Linux the `applications` folders of the XDG data folders, in their order;
// on Windows the user's and then all users' Start-menu programs).
std::vector<std::filesystem::path> StartMenuFolders();

// True when the file's name marks it as a menu entry (on Linux ".desktop",
// on Windows ".lnk" in that letter case).
bool IsMenuEntryName(const std::filesystem::path& file);

// The entry of `file` when it is one shown in the menu that starts an
// executable file; none otherwise, also when it cannot be read.
std::optional<MenuEntry> ReadMenuEntry(const std::filesystem::path& file);

}  // namespace morvane::host::platform
