#include "host/vpn_plugin/app_cache.h"

namespace morvane::host {

std::optional<std::vector<InstalledApp>> AppCache::Apps(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (scanning_) {
    const int finished = finishedScans_;
    if (!scanEnded_.wait(lock, stop, [this] { return !scanning_; })) return std::nullopt;
    if (finishedScans_ != finished) return apps_;
    // The scan waited for was stopped: this request scans itself.
  }
  if (!apps_.empty()) return apps_;
  scanning_ = true;
  lock.unlock();
  std::vector<InstalledApp> found;
  try {
    found = scan_(stop);
  } catch (...) {
    // The waiting requests must not wait for ever.
    lock.lock();
    scanning_ = false;
    scanEnded_.notify_all();
    throw;
  }
  lock.lock();
  scanning_ = false;
  scanEnded_.notify_all();
  // What a stopped scan found may be only part of the list.
  if (stop.stop_requested()) return std::nullopt;
  apps_ = std::move(found);
  ++finishedScans_;
  return apps_;
}

}  // namespace morvane::host
