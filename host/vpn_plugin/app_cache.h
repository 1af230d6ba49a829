#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "host/vpn_plugin/installed_apps.h"

namespace morvane::host {

// The installed applications, scanned once per run. Requests that overlap a
// scan wait for it and share its result; none ever sees a half-filled list.
// A scan that found nothing leaves the cache empty, so the next request
// scans again.
class AppCache {
 public:
  using Scan = std::function<std::vector<InstalledApp>()>;
  explicit AppCache(Scan scan) : scan_(std::move(scan)) {}

  std::vector<InstalledApp> Apps();

 private:
  const Scan scan_;
  std::mutex mutex_;
  std::condition_variable scanEnded_;
  bool scanning_ = false;
  std::vector<InstalledApp> apps_;
};

}  // namespace morvane::host
