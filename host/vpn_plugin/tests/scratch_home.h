#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/platform/testing/scoped_environment.h"
#include "host/platform/testing/scratch_folder.h"

namespace morvane::host::testing {

// While it lives, HOME, the XDG data, configuration and runtime folders and
// TMPDIR point into a fresh folder of the test's own (the runtime folder
// with mode 0700, as the host requires of it), so nothing the app or the
// host keeps reaches the user's files. Make it before anything reads them.
class ScratchHome {
 public:
  ScratchHome() {
    for (const char* folder : {"home", "data", "config", "runtime", "tmp"}) {
      std::filesystem::create_directory(root_ / folder);
      chmod((root_ / folder).c_str(), S_IRWXU);
    }
    const std::pair<const char*, const char*> variables[] = {
        {"HOME", "home"},
        {"XDG_DATA_HOME", "data"},
        {"XDG_CONFIG_HOME", "config"},
        {"XDG_RUNTIME_DIR", "runtime"},
        {"TMPDIR", "tmp"},
    };
    for (const auto& [name, folder] : variables) {
      environment_.push_back(std::make_unique<ScopedEnvironment>(name, (root_ / folder).string()));
    }
  }

  // Where the host keeps the last configuration.
  std::filesystem::path lastConfig() const { return root_ / "data" / "Quorlin" / "last_config.json"; }
  std::filesystem::path dataFolder() const { return root_ / "data"; }

 private:
  ScratchFolder root_;
  std::vector<std::unique_ptr<ScopedEnvironment>> environment_;
};

}  // namespace morvane::host::testing
