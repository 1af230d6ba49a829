#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace morvane::testbed {

// Answers kept from going out: a request to an endpoint the test named is
// handled as usual (its effects happen), then its answer waits until the test
// releases it. So a client's request can be made to stay in flight after the
// backend acted on it. Safe to use from the server's threads.
class AnswerHolds {
 public:
  // A held answer goes out after `longestHold` even when nobody releases it.
  explicit AnswerHolds(std::chrono::milliseconds longestHold = std::chrono::minutes(1)) : longestHold_(longestHold) {}

  // The answer to the next request to the endpoint (path below /api/v1) waits.
  void holdNext(std::string method, std::string path);
  // After a request was handled: waits when its answer is to be held.
  void afterHandling(const std::string& method, const std::string& path);
  // How many answers wait right now.
  int heldCount();
  // Lets every waiting answer go.
  void release();
  // Ends every wait at once, for a prompt shutdown.
  void stop();

 private:
  struct Endpoint {
    std::string method;
    std::string path;
  };

  std::chrono::milliseconds longestHold_;
  std::mutex mutex_;
  std::condition_variable released_;
  std::vector<Endpoint> pending_;
  int held_ = 0;
  long releases_ = 0;
  bool stopping_ = false;
};

}  // namespace morvane::testbed
