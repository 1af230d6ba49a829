#include "host/platform/start_menu.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "host/platform/folders.h"

namespace morvane::host::platform {

namespace {

constexpr char kDefaultDataDirs[] = "/usr/local/share/:/usr/share/";
constexpr std::string_view kMainGroup = "[Desktop Entry]";

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// The key file's own escapes of a string value.
std::string Unescape(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    switch (value[++i]) {
      case 's': text += ' '; break;
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case 'r': text += '\r'; break;
      case '\\': text += '\\'; break;
      default: text += '\\'; text += value[i];
    }
  }
  return text;
}

// The keys of the main group, without the localized ones.
std::map<std::string, std::string> ReadMainGroup(const std::filesystem::path& file) {
  std::map<std::string, std::string> keys;
  std::ifstream in(file);
  std::string line;
  bool inMain = false;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      // The main group comes first; whatever follows belongs to actions.
      if (inMain) break;
      inMain = line == kMainGroup;
      continue;
    }
    if (!inMain) continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = Trim(std::string_view(line).substr(0, equals));
    if (key.find('[') != std::string::npos) continue;
    keys.emplace(std::move(key), Unescape(Trim(std::string_view(line).substr(equals + 1))));
  }
  return keys;
}

bool IsTrue(const std::map<std::string, std::string>& keys, const std::string& key) {
  const auto found = keys.find(key);
  return found != keys.end() && found->second == "true";
}

// The program of an Exec value: its first argument, quoting undone and field
// codes dropped.
std::string ExecProgram(std::string_view exec) {
  std::string program;
  bool quoted = false;
  bool started = false;
  for (size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (c == '%' && i + 1 < exec.size()) {
      if (exec[++i] == '%') {
        program += '%';
        started = true;
      }
    } else if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < exec.size()) {
        program += exec[++i];
      } else {
        program += c;
      }
    } else if (c == '"') {
      quoted = true;
      started = true;
    } else if (c == ' ' || c == '\t') {
      if (started) break;
    } else {
      program += c;
      started = true;
    }
  }
  return program;
}

bool IsExecutableFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

// As the launcher finds a program: a path as it stands, a bare name in PATH.
std::optional<std::filesystem::path> FindProgram(const std::string& program) {
  if (program.empty()) return std::nullopt;
  if (program.find('/') != std::string::npos) {
    const std::filesystem::path path(program);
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

}  // namespace

// Nothing to set up for reading key files.
MenuScanScope::MenuScanScope() = default;
MenuScanScope::~MenuScanScope() = default;

std::vector<std::filesystem::path> StartMenuFolders() {
  std::vector<std::filesystem::path> folders;
  if (const std::optional<std::filesystem::path> user = LocalAppDataFolder()) folders.push_back(*user / "applications");
  const char* value = std::getenv("XDG_DATA_DIRS");
  std::istringstream dirs(value != nullptr && *value != '\0' ? value : kDefaultDataDirs);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (!dir.empty() && dir.front() == '/') folders.push_back(std::filesystem::path(dir) / "applications");
  }
  return folders;
}

bool IsMenuEntryName(const std::filesystem::path& file) { return file.extension() == ".desktop"; }

std::optional<MenuEntry> ReadMenuEntry(const std::filesystem::path& file) {
  const std::map<std::string, std::string> keys = ReadMainGroup(file);
  const auto type = keys.find("Type");
  if (type == keys.end() || type->second != "Application") return std::nullopt;
  if (IsTrue(keys, "NoDisplay") || IsTrue(keys, "Hidden")) return std::nullopt;
  // Launchers leave out an entry whose TryExec program is not there.
  if (const auto tryExec = keys.find("TryExec"); tryExec != keys.end() && !FindProgram(tryExec->second)) {
    return std::nullopt;
  }
  const auto exec = keys.find("Exec");
  if (exec == keys.end()) return std::nullopt;
  const std::optional<std::filesystem::path> target = FindProgram(ExecProgram(exec->second));
  if (!target) return std::nullopt;
  MenuEntry entry{.target = *target};
  if (const auto name = keys.find("Name"); name != keys.end()) entry.label = name->second;
  if (const auto icon = keys.find("Icon"); icon != keys.end()) entry.icon = icon->second;
  return entry;
}

}  // namespace morvane::host::platform
