#pragma once

#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace morvane::testbed {

// One API request as the server received and answered it.
struct RecordedRequest {
  std::string method;
  std::string path;    // below /api/v1, decoded
  std::string target;  // as sent, query included
  std::string body;
  std::string authorization;
  std::string userAgent;
  std::string timestamp;
  std::string signature;
  int remotePort = 0;
  int status = 0;
  // When the answer was ready, in milliseconds of the system clock since
  // 1970: benchmarks line it up with what another process saw.
  std::int64_t answeredAtMs = 0;

  nlohmann::json toJson() const;
  static RecordedRequest fromJson(const nlohmann::json& json);
};

// Every API request in the order answered. Safe to use from the server's
// threads.
class RequestLog {
 public:
  void add(RecordedRequest request);
  void clear();
  nlohmann::json toJson() const;

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedRequest> requests_;
};

}  // namespace morvane::testbed
