#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

#include "host/vpn_plugin/installed_apps.h"

namespace morvane::host {

// The installed applications, scanned once per run. Requests that overlap a
// scan wait for it and share its result; none ever sees a half-filled list.
// A scan that found nothing leaves the cache empty, so the next request
// scans again; so does a scan that was stopped.
class AppCache {
 public:
  // Returns early, with what it has, once `stop` is requested.
  using Scan = std::function<std::vector<InstalledApp>(std::stop_token stop)>;
  explicit AppCache(Scan scan) : scan_(std::move(scan)) {}

  // None once `stop` is requested, whether this request scans or waits.
  std::optional<std::vector<InstalledApp>> Apps(std::stop_token stop = {});

 private:
  const Scan scan_;
  std::mutex mutex_;
  std::condition_variable_any scanEnded_;
  bool scanning_ = false;
  // Scans that ran to their end, for waiters to tell one from a stopped one.
  int finishedScans_ = 0;
  std::vector<InstalledApp> apps_;
};

}  // namespace morvane::host
