#pragma once

#include <chrono>
#include <filesystem>
#include <thread>

namespace morvane::host::testing {

// Waits until something is at `path`; true when it came. The bound only
// keeps a broken test from hanging.
inline bool WaitForFile(const std::filesystem::path& path) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  std::error_code ignored;
  while (!std::filesystem::exists(path, ignored)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

}  // namespace morvane::host::testing
