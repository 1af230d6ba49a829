#include "toolkit/testing/qt_threads_exit.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace toolkit {
namespace {

// The names Qt gives the threads it starts on its own behalf.
constexpr std::array<std::string_view, 2> kQtThreadNames = {"QDBusConnection", "Thread (pooled)"};

// Plain standard library only: this runs after Qt's own clean-up.
bool aQtThreadRuns() {
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) &&
        std::find(kQtThreadNames.begin(), kQtThreadNames.end(), name) != kQtThreadNames.end()) {
      return true;
    }
  }
  return false;
}

void waitForQtsThreads() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (aQtThreadRuns() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

// Handlers run in the reverse order of their registration: registered before
// Qt starts its threads, this one runs after Qt's clean-up has stopped them,
// and before the sanitizer's, which registered when the program loaded.
void waitAtExitForQtsThreads() { std::atexit(waitForQtsThreads); }

}  // namespace toolkit
