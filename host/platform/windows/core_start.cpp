#include "host/platform/core_start.h"

#include "host/platform/files.h"
#include "host/platform/path_text.h"
#include "host/platform/windows/held_file.h"

namespace morvane::host::platform {

namespace {

constexpr char kConfigFileName[] = "morvane_nimbrel.json";

}  // namespace

// The elevated core reads the file in the user's temporary folder: it stays
// open here until the core has ended, so that it is the file written here
// that the core reads.
struct CoreLaunch::Held {
  Held(HANDLE file, std::filesystem::path path) : file(file), path(std::move(path)) {}
  ~Held() {
    CloseHandle(file);
    DeleteFileW(path.c_str());
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

  HANDLE file;
  std::filesystem::path path;
};

// The core is started itself and ended through its process handle, which
// reaches it whatever account it runs under.
std::optional<CoreLaunch> CoreLaunch::Prepare(const std::filesystem::path& core, std::string_view configuration,
                                              CoreStopWaits) {
  const std::optional<std::filesystem::path> folder = UserTempFolder();
  if (!folder) return std::nullopt;
  std::filesystem::path path = *folder / kConfigFileName;
  const HANDLE file = WriteHeldPrivateFile(path, configuration);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  auto held = std::make_unique<Held>(file, path);
  return CoreLaunch(core, {"run", "-c", PathText(path)}, std::move(held));
}

CoreLaunch::CoreLaunch(std::filesystem::path program, std::vector<std::string> arguments, std::unique_ptr<Held> held)
    : program_(std::move(program)), arguments_(std::move(arguments)), held_(std::move(held)) {}
CoreLaunch::CoreLaunch(CoreLaunch&& other) noexcept = default;
CoreLaunch& CoreLaunch::operator=(CoreLaunch&& other) noexcept = default;
CoreLaunch::~CoreLaunch() = default;

// The core reads the file it was named.
bool CoreLaunch::HandOver(Process&, std::chrono::milliseconds) { return true; }

std::optional<int> CoreNotStartedCode() { return std::nullopt; }

}  // namespace morvane::host::platform
