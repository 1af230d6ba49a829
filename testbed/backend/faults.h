#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace morvane::testbed {

// One scripted fault for the requests of one endpoint. Its JSON form (the
// control endpoint's body):
//   {"method": "POST", "path": "/auth/refresh",      path below /api/v1
//    "delayMs": 500,                                 wait before answering
//    "holdUntil": {"status": 401, "count": 50},      wait until that many
//                                                    answers with that status
//                                                    went out after this rule
//    "status": 500, "body": {...},                   answer this instead
//    "malformed": true,                              answer broken JSON
//    "times": 1}                                     requests it applies to
// Without status, body or malformed the endpoint answers as usual after the
// wait.
struct FaultRule {
  std::string method;
  std::string path;
  std::chrono::milliseconds delay{0};
  std::optional<int> holdUntilStatus;
  int holdUntilCount = 0;
  std::optional<int> status;
  std::optional<nlohmann::ordered_json> body;
  bool malformed = false;
  int times = -1;  // -1: every request

  static FaultRule fromJson(const nlohmann::ordered_json& json);  // throws std::invalid_argument
  nlohmann::ordered_json toJson() const;
  bool answersItself() const { return status || body || malformed; }
};

// What a request that matched a rule gets, after its wait.
struct FaultAnswer {
  int status = 200;
  std::string body;
  std::string contentType;
};

// The scripted faults and the count of answers sent per status. Safe to use
// from the server's threads.
class Faults {
 public:
  // A held request goes on after `longestHold` even when its count never
  // comes.
  explicit Faults(std::chrono::milliseconds longestHold = std::chrono::minutes(1)) : longestHold_(longestHold) {}

  void add(FaultRule rule);
  void clear();

  // Applies the first rule that matches and still applies: waits as it says,
  // then gives its answer, or none to answer as usual.
  std::optional<FaultAnswer> apply(const std::string& method, const std::string& path);

  // Called after every answer has gone out.
  void noteAnswered(int status);

  // Ends every wait at once, for a prompt shutdown.
  void stop();

 private:
  struct ActiveRule {
    FaultRule rule;
    long answeredAtStart = 0;
  };

  std::chrono::milliseconds longestHold_;
  std::mutex mutex_;
  std::condition_variable answered_;
  std::vector<ActiveRule> rules_;
  std::map<int, long> answeredByStatus_;
  bool stopping_ = false;
};

}  // namespace morvane::testbed
