#include "toolkit/testing/dbus_thread_exit.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

namespace toolkit {
namespace {

// The name Qt gives its D-Bus connection thread.
constexpr const char* kDBusThreadName = "QDBusConnection";

// Plain standard library only: this runs after Qt's own clean-up.
bool qtsDBusThreadRuns() {
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name == kDBusThreadName) return true;
  }
  return false;
}

void waitForQtsDBusThread() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (qtsDBusThreadRuns() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

// Handlers run in the reverse order of their registration: registered before
// Qt starts the thread, this one runs after Qt's clean-up has stopped it, and
// before the sanitizer's, which registered when the program loaded.
void waitAtExitForQtsDBusThread() { std::atexit(waitForQtsDBusThread); }

}  // namespace toolkit
