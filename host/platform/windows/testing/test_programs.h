#pragma once

#include <filesystem>

#include "host/platform/process.h"

namespace morvane::host::platform::testing {

// The programs built for these tests lie beside the test program.
inline std::filesystem::path TestProgram(const char* name) {
  return ExecutablePath().value_or(std::filesystem::path()).parent_path() / name;
}
inline std::filesystem::path TestChildPath() { return TestProgram("windows_test_child.exe"); }
inline std::filesystem::path DescribedProgramPath() { return TestProgram("windows_described_program.exe"); }

}  // namespace morvane::host::platform::testing
