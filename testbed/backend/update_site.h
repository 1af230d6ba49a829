#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace morvane::testbed {

// What the update site serves: the manifest text as the test wrote it, and
// the installer's bytes. Faults on request: the manifest answers nothing,
// or the installer nothing after its first half, until the next settings
// come (a stalled manifest then answers with those); the installer trickles
// out one byte at a time, goes out without its size, or with one byte
// changed so that no digest of the real file matches it. Safe to use from
// the server's threads.
class UpdateSite {
 public:
  struct Settings {
    // None: the manifest is not there (404).
    std::optional<std::string> manifest;
    std::string installer;
    bool stallManifest = false;
    bool stallInstaller = false;
    // Zero: at full speed.
    std::chrono::milliseconds trickleInstallerEvery{0};
    bool sizeKnown = true;
    bool corruptInstaller = false;
  };

  // From the control body {"manifest", "installerFile", "stallManifest",
  // "stallInstaller", "trickleInstallerMs", "sizeKnown", "corruptInstaller"};
  // throws std::invalid_argument on a wrong member or an unreadable file.
  static Settings fromJson(const nlohmann::ordered_json& body);

  void set(Settings settings);
  Settings settings();
  struct Requests {
    int manifest = 0;
    int installer = 0;
  };
  // How many times each was asked for.
  Requests requests();
  void noteManifestRequest();
  void noteInstallerRequest();

  // Holds the calling thread until the next set() or stop(): a stalled answer.
  void stall();
  // Holds the calling thread for `pause`; false when stop() came first.
  bool wait(std::chrono::milliseconds pause);
  void stop();

 private:
  std::mutex mutex_;
  std::condition_variable stopped_;
  Settings settings_;
  Requests requests_;
  long generation_ = 0;
  bool stopping_ = false;
};

}  // namespace morvane::testbed
