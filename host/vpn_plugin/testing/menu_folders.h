#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/platform/testing/scoped_environment.h"
#include "host/platform/testing/scratch_folder.h"

namespace morvane::host::testing {

// Start-menu folders of a test's own: the user's XDG data folder, two
// system ones, a PATH and the system's flatpak installation, all in a
// scratch folder, set for the test's life.
class MenuFolders {
 public:
  MenuFolders() {
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {"HOME", scratch_.path().string()},
             {"XDG_DATA_HOME", (scratch_ / "user").string()},
             {"XDG_DATA_DIRS", (scratch_ / "system").string() + ":" + (scratch_ / "more").string()},
             {"PATH", (scratch_ / "bin").string()},
             {"FLATPAK_USER_DIR", std::nullopt},
             {"FLATPAK_SYSTEM_DIR", (scratch_ / "flatpak").string()}}) {
      environment_.push_back(std::make_unique<ScopedEnvironment>(name, value));
    }
  }

  std::filesystem::path User() const { return scratch_ / "user/applications"; }
  std::filesystem::path System() const { return scratch_ / "system/applications"; }
  std::filesystem::path MoreSystem() const { return scratch_ / "more/applications"; }
  std::filesystem::path Path(const std::string& name) const { return scratch_ / name; }
  // The flatpak installations: the user's (in the XDG data folder) and the
  // system's.
  std::filesystem::path UserFlatpak() const { return scratch_ / "user/flatpak"; }
  std::filesystem::path SystemFlatpak() const { return scratch_ / "flatpak"; }

  // An executable program at `name` under the scratch folder ("bin/..."
  // is on the PATH).
  std::filesystem::path Program(const std::string& name, mode_t mode = 0755) const {
    const std::filesystem::path path = scratch_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    chmod(path.c_str(), mode);
    return path;
  }

  // A menu entry file `name` under `folder` with the main group's lines.
  static std::filesystem::path Entry(const std::filesystem::path& folder, const std::string& name,
                                     const std::string& lines) {
    const std::filesystem::path path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "[Desktop Entry]\n" << lines;
    return path;
  }

 private:
  ScratchFolder scratch_;
  std::vector<std::unique_ptr<ScopedEnvironment>> environment_;
};

}  // namespace morvane::host::testing
