#pragma once

#include <filesystem>
#include <optional>

#include "host/platform/elevation.h"

namespace morvane::host::platform {

// Linux's "runas": without a prompt program (this process already runs as
// root) the program is started directly; else through the prompt program,
// pkexec, which asks the user and then runs the program in its own place, as
// root. pkexec ends with 126 when the user dismissed its prompt and with 127
// when the rights were refused or it failed.
class PromptElevation final : public Elevation {
 public:
  explicit PromptElevation(std::optional<std::filesystem::path> prompt);

  ElevatedStart Start(const std::filesystem::path& program, const std::vector<std::string>& arguments) override;

 private:
  std::optional<std::filesystem::path> prompt_;
};

}  // namespace morvane::host::platform
