#include "toolkit/testing/qt_threads_exit.h"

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

#ifdef MORVANE_LEAK_CHECKED
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif

// Qt names a thread after its object: the object's name or class (Qt's own
// all start with a Q: QDBusConnection, QNetworkAccessManager thread,
// QLibProxyWrapper), or "Thread (pooled)" for a pool's. The kernel keeps 15
// characters of it. GLib's threads (gmain, gdbus, pool) live until the
// process ends and are not waited for.
bool isQtsThread(std::string_view name) {
  return name.starts_with('Q') || name == "Thread (pooled)";
}

// Plain standard library only: this runs after Qt's own clean-up.
bool aQtThreadRuns() {
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && isQtsThread(name)) return true;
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
// Only LeakSanitizer needs the wait: a Qt thread still serving an object that
// lives to the end (a network manager's) makes it last its two seconds.
void waitAtExitForQtsThreads() {
  if (kLeakChecked) std::atexit(waitForQtsThreads);
}

}  // namespace toolkit
