/*
 * Finds the folders that hold menu entries and reads a .desktop file into a menu entry with the
 * program it starts. ReadMenuEntry first drops what a menu wouldn't show, then splits the Exec
 * line and follows it through env or flatpak to an executable file. Nothing is kept between calls,
 * but PATH and XDG_DATA_DIRS are read anew from the environment. Relative folders in either are
 * passed over, so the current folder has no influence.
 */
#include "host/platform/start_menu.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include "host/platform/folders.h"
#include "host/platform/linux/desktop_exec.h"
#include "host/platform/linux/flatpak_app.h"
#include "host/platform/linux/key_file.h"
#include "host/platform/linux/program_file.h"

namespace morvane::host::platform {

namespace {

// Stands in when XDG_DATA_DIRS is unset or empty.
constexpr char kDefaultDataDirs[] = "/usr/local/share/:/usr/share/";

// Only the exact text "true" counts; a missing key or "True" is false.
bool IsTrue(const std::map<std::string, std::string>& keys, const std::string& key) {
  const auto found = keys.find(key);
  return found != keys.end() && found->second == "true";
}

// As the launcher finds a program: a path as it stands, a bare name in PATH.
std::optional<std::filesystem::path> FindProgram(const std::string& program) {
  if (program.empty()) return std::nullopt;
  if (program.find('/') != std::string::npos) {
    const std::filesystem::path path(program);
    // A relative path such as bin/tool is refused, not looked up in PATH or the current folder.
    if (path.is_absolute() && IsExecutableFile(path)) return path;
    return std::nullopt;
  }
  const char* searchPath = std::getenv("PATH");
  std::istringstream folders(searchPath != nullptr ? searchPath : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty() || folder.front() != '/') continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::string FileName(const std::string& program) { return std::filesystem::path(program).filename().string(); }

// LANG=C is one; =C has no name before the sign, and --unset=LANG is an option.
bool IsAssignment(const std::string& argument) {
  const size_t equals = argument.find('=');
  return equals != std::string::npos && equals > 0 && argument.front() != '-';
}

// The program whose process an Exec line starts: past env and the variables
// it sets, and inside the sandbox for a flatpak application.
std::optional<std::filesystem::path> LaunchedProgram(const std::vector<std::string>& arguments) {
  auto program = arguments.begin();
  // Compares the file name alone, so /usr/bin/env counts too. From "env LANG=C viewer" this steps
  // to viewer; with nothing after the variables there is no program.
  if (program != arguments.end() && FileName(*program) == "env") {
    ++program;
    while (program != arguments.end() && IsAssignment(*program)) ++program;
  }
  if (program == arguments.end()) return std::nullopt;
  // The check for a further argument has to come before program[1] is read. FlatpakProgram gets
  // just what follows "run", which may be nothing.
  if (FileName(*program) == "flatpak" && program + 1 != arguments.end() && program[1] == "run") {
    return FlatpakProgram({program + 2, arguments.end()});
  }
  return FindProgram(*program);
}

}  // namespace

// Nothing to set up for reading key files.
MenuScanScope::MenuScanScope() = default;
MenuScanScope::~MenuScanScope() = default;

std::vector<std::filesystem::path> StartMenuFolders() {
  std::vector<std::filesystem::path> folders;
  // The user's own folder comes first, ahead of the shared ones in their listed order.
  if (const std::optional<std::filesystem::path> user = LocalAppDataFolder()) folders.push_back(*user / "applications");
  const char* value = std::getenv("XDG_DATA_DIRS");
  std::istringstream dirs(value != nullptr && *value != '\0' ? value : kDefaultDataDirs);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (!dir.empty() && dir.front() == '/') folders.push_back(std::filesystem::path(dir) / "applications");
  }
  return folders;
}

// Case matters, and a file named just ".desktop" has no extension and doesn't match.
bool IsMenuEntryName(const std::filesystem::path& file) { return file.extension() == ".desktop"; }

std::optional<MenuEntry> ReadMenuEntry(const std::filesystem::path& file) {
  const std::map<std::string, std::string> keys = ReadKeyFileGroup(file, "Desktop Entry");
  const auto type = keys.find("Type");
  if (type == keys.end() || type->second != "Application") return std::nullopt;
  if (IsTrue(keys, "NoDisplay") || IsTrue(keys, "Hidden")) return std::nullopt;
  // Launchers leave out an entry whose TryExec program is not there.
  if (const auto tryExec = keys.find("TryExec"); tryExec != keys.end() && !FindProgram(tryExec->second)) {
    return std::nullopt;
  }
  const auto exec = keys.find("Exec");
  if (exec == keys.end()) return std::nullopt;
  const std::optional<std::filesystem::path> target = LaunchedProgram(ExecArguments(exec->second));
  if (!target) return std::nullopt;
  // Only the target is required. Without a Name or Icon key those members stay as MenuEntry sets
  // them up.
  MenuEntry entry{.target = *target};
  if (const auto name = keys.find("Name"); name != keys.end()) entry.label = name->second;
  if (const auto icon = keys.find("Icon"); icon != keys.end()) entry.icon = icon->second;
  return entry;
}

}  // namespace morvane::host::platform
