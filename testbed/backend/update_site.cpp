/*
 * Holds what the testbed's update site should serve and which faults it should act out, shared
 * between the thread that changes settings and the threads that answer downloads. A control body
 * becomes a Settings value, set() installs it, and readers take copies, so an answer in progress
 * is not altered by later settings. One mutex guards settings, counters, generation and stop flag,
 * and one condition variable wakes held threads after a new generation or a stop. Nothing clears
 * the stop flag, so later stalls return at once.
 */
#include "testbed/backend/update_site.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace morvane::testbed {
namespace {

// An absent key gives the fallback, but a present null is not a boolean and throws.
bool flag(const nlohmann::ordered_json& body, const char* key, bool fallback) {
  const auto found = body.find(key);
  if (found == body.end()) return fallback;
  if (!found->is_boolean()) throw std::invalid_argument(std::string(key) + " must be a boolean");
  return found->get<bool>();
}

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::invalid_argument("cannot read " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

UpdateSite::Settings UpdateSite::fromJson(const nlohmann::ordered_json& body) {
  // Starts from the defaults, not from the settings in force, so a member left out of the body
  // returns to its default. The installer file is read here once, and later changes to it on disk
  // are not served.
  Settings settings;
  if (const auto manifest = body.find("manifest"); manifest != body.end() && !manifest->is_null()) {
    if (!manifest->is_string()) throw std::invalid_argument("manifest must be a string");
    settings.manifest = manifest->get<std::string>();
  }
  if (const auto file = body.find("installerFile"); file != body.end()) {
    if (!file->is_string()) throw std::invalid_argument("installerFile must be a string");
    settings.installer = readFile(file->get<std::string>());
  }
  settings.stallManifest = flag(body, "stallManifest", false);
  settings.stallInstaller = flag(body, "stallInstaller", false);
  if (const auto trickle = body.find("trickleInstallerMs"); trickle != body.end()) {
    if (!trickle->is_number_integer() || trickle->get<long>() < 0) {
      throw std::invalid_argument("trickleInstallerMs must be a count of milliseconds");
    }
    settings.trickleInstallerEvery = std::chrono::milliseconds(trickle->get<long>());
  }
  settings.sizeKnown = flag(body, "sizeKnown", true);
  settings.corruptInstaller = flag(body, "corruptInstaller", false);
  // Corrupting flips a byte at half the size, which needs at least one byte to exist.
  if (settings.corruptInstaller && settings.installer.empty()) {
    throw std::invalid_argument("an empty installer cannot be corrupted");
  }
  return settings;
}

void UpdateSite::set(Settings settings) {
  {
    const std::lock_guard lock(mutex_);
    settings_ = std::move(settings);
    // Counted under the same lock as the change, so a stalled thread sees both together.
    ++generation_;
  }
  stopped_.notify_all();
}

UpdateSite::Settings UpdateSite::settings() {
  const std::lock_guard lock(mutex_);
  return settings_;
}

UpdateSite::Requests UpdateSite::requests() {
  const std::lock_guard lock(mutex_);
  return requests_;
}

void UpdateSite::noteManifestRequest() {
  const std::lock_guard lock(mutex_);
  ++requests_.manifest;
}

void UpdateSite::noteInstallerRequest() {
  const std::lock_guard lock(mutex_);
  ++requests_.installer;
}

void UpdateSite::stall() {
  std::unique_lock lock(mutex_);
  const long at = generation_;
  // Comparing generations ignores spurious wake-ups: a thread that began at generation 3 leaves at
  // 4 or later, even if two sets follow each other quickly.
  stopped_.wait(lock, [this, at] { return stopping_ || generation_ != at; });
}

bool UpdateSite::wait(std::chrono::milliseconds pause) {
  std::unique_lock lock(mutex_);
  // The predicate looks only at the stop flag, so the notification from set() does not shorten the
  // pause.
  return !stopped_.wait_for(lock, pause, [this] { return stopping_; });
}

void UpdateSite::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
}

}  // namespace morvane::testbed
