#include "host/vpn_plugin/app_cache.h"

namespace morvane::host {

std::vector<InstalledApp> AppCache::Apps() {
  std::unique_lock lock(mutex_);
  if (scanning_) {
    scanEnded_.wait(lock, [this] { return !scanning_; });
    return apps_;
  }
  if (!apps_.empty()) return apps_;
  scanning_ = true;
  lock.unlock();
  std::vector<InstalledApp> found;
  try {
    found = scan_();
  } catch (...) {
    // The waiting requests must not wait for ever.
    lock.lock();
    scanning_ = false;
    scanEnded_.notify_all();
    throw;
  }
  lock.lock();
  apps_ = std::move(found);
  scanning_ = false;
  scanEnded_.notify_all();
  return apps_;
}

}  // namespace morvane::host
