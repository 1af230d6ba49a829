/*
 * Turns the system clock's reading into UTC text, using gmtime_r so that concurrent callers share
 * no static buffer.
 */
#include "testbed/backend/utc_time.h"

#include <chrono>
#include <ctime>

namespace morvane::testbed {

std::string utcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  ::gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

}  // namespace morvane::testbed
