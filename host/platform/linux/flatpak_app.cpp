#include "host/platform/linux/flatpak_app.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "host/platform/folders.h"
#include "host/platform/linux/key_file.h"
#include "host/platform/linux/program_file.h"

namespace morvane::host::platform {

namespace {

constexpr std::string_view kSandboxApp = "/app/";

struct RunRequest {
  std::string appId;
  std::string arch;
  std::string branch;
  std::string command;
  bool userOnly = false;
  bool systemOnly = false;
};

// One element of a name that goes into a path: never empty, ".", ".." or
// with a separator.
bool IsPathElement(std::string_view text) {
  return !text.empty() && text != "." && text != ".." && text.find('/') == std::string_view::npos;
}

// Flatpak's rule for application ids: three or more elements joined by
// dots, each of letters, digits, `_` and `-`, not starting with a digit.
bool IsAppId(std::string_view id) {
  if (id.empty() || id.size() > 255) return false;
  int elements = 0;
  size_t start = 0;
  while (start <= id.size()) {
    const size_t dot = std::min(id.find('.', start), id.size());
    const std::string_view element = id.substr(start, dot - start);
    if (element.empty() || (element.front() >= '0' && element.front() <= '9')) return false;
    for (const char c : element) {
      const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
      if (!allowed) return false;
    }
    ++elements;
    start = dot + 1;
  }
  return elements >= 3;
}

// The options before the application id, then the id; none for options
// this reading does not know to be harmless (another installation).
std::optional<RunRequest> ReadRunArguments(const std::vector<std::string>& arguments) {
  RunRequest request;
  for (const std::string& argument : arguments) {
    if (argument.empty() || argument.front() != '-') {
      request.appId = argument;
      break;
    }
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const std::string value = equals == std::string::npos ? std::string() : argument.substr(equals + 1);
    if (name == "--arch") {
      request.arch = value;
    } else if (name == "--branch") {
      request.branch = value;
    } else if (name == "--command") {
      request.command = value;
    } else if (name == "--user") {
      request.userOnly = true;
    } else if (name == "--system") {
      request.systemOnly = true;
    } else if (name == "--installation") {
      return std::nullopt;
    }
  }
  if (!IsAppId(request.appId)) return std::nullopt;
  const bool exactDeploy = !request.arch.empty() || !request.branch.empty();
  if (exactDeploy && (!IsPathElement(request.arch) || !IsPathElement(request.branch))) return std::nullopt;
  return request;
}

std::filesystem::path FolderOf(const char* variable, const std::filesystem::path& otherwise) {
  const char* value = std::getenv(variable);
  if (value != nullptr && std::filesystem::path(value).is_absolute()) return value;
  return otherwise;
}

std::vector<std::filesystem::path> Installations(const RunRequest& request) {
  std::vector<std::filesystem::path> installations;
  if (!request.systemOnly) {
    const std::optional<std::filesystem::path> data = LocalAppDataFolder();
    const std::filesystem::path user = FolderOf("FLATPAK_USER_DIR", data ? *data / "flatpak" : std::filesystem::path());
    if (!user.empty()) installations.push_back(user);
  }
  if (!request.userOnly) installations.push_back(FolderOf("FLATPAK_SYSTEM_DIR", "/var/lib/flatpak"));
  return installations;
}

bool IsElfFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  return in.read(magic, sizeof magic) && std::string_view(magic, sizeof magic) == "\x7f" "ELF";
}

// The command's file among the deployed application's files, as its path
// inside the sandbox, where /app holds them; links followed within them.
std::optional<std::filesystem::path> SandboxProgram(const std::filesystem::path& files, const std::string& command) {
  std::string relative;
  if (command.find('/') == std::string::npos) {
    if (!IsPathElement(command)) return std::nullopt;
    // The sandbox's PATH starts with /app/bin; what lies further on is the
    // runtime's, not the application's own.
    relative = "bin/" + command;
  } else if (command.starts_with(kSandboxApp)) {
    relative = command.substr(kSandboxApp.size());
  } else {
    return std::nullopt;
  }
  std::error_code error;
  const std::filesystem::path root = std::filesystem::canonical(files, error);
  if (error) return std::nullopt;
  const std::filesystem::path program = std::filesystem::canonical(root / relative, error);
  if (error) return std::nullopt;
  const std::filesystem::path inside = program.lexically_relative(root);
  if (inside.empty() || *inside.begin() == "..") return std::nullopt;
  if (!IsExecutableFile(program) || !IsElfFile(program)) return std::nullopt;
  return std::filesystem::path(kSandboxApp) / inside;
}

}  // namespace

std::optional<std::filesystem::path> FlatpakProgram(const std::vector<std::string>& runArguments) {
  const std::optional<RunRequest> request = ReadRunArguments(runArguments);
  if (!request) return std::nullopt;
  for (const std::filesystem::path& installation : Installations(*request)) {
    const std::filesystem::path app = installation / "app" / request->appId;
    const std::filesystem::path deploy =
        (request->arch.empty() ? app / "current" : app / request->arch / request->branch) / "active";
    std::error_code error;
    if (!std::filesystem::is_directory(deploy, error)) continue;
    std::string command = request->command;
    if (command.empty()) {
      const auto keys = ReadKeyFileGroup(deploy / "metadata", "Application");
      if (const auto found = keys.find("command"); found != keys.end()) command = found->second;
    }
    // The installation that has the application is the one flatpak runs.
    return SandboxProgram(deploy / "files", command);
  }
  return std::nullopt;
}

}  // namespace morvane::host::platform
