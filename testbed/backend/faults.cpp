/*
 * Matches requests against scripted rules, holds them as the matching rule says and builds the
 * replacement answer. Waiting requests sleep on answered_, which noteAnswered() and stop() signal
 * after changing the shared counts or flag under mutex_.
 */
#include "testbed/backend/faults.h"

#include <stdexcept>

namespace morvane::testbed {
FaultRule FaultRule::fromJson(const nlohmann::ordered_json& json) {
  if (!json.is_object()) throw std::invalid_argument("a fault is a JSON object");
  FaultRule rule;
  try {
    rule.method = json.value("method", std::string());
    // The path is the one required member: at() throws without it, and the catch below turns that
    // into invalid_argument.
    rule.path = json.at("path").get<std::string>();
    rule.delay = std::chrono::milliseconds(json.value("delayMs", 0));
    if (const auto hold = json.find("holdUntil"); hold != json.end()) {
      rule.holdUntilStatus = hold->at("status").get<int>();
      rule.holdUntilCount = hold->at("count").get<int>();
    }
    if (const auto status = json.find("status"); status != json.end()) rule.status = status->get<int>();
    if (const auto body = json.find("body"); body != json.end()) rule.body = *body;
    rule.malformed = json.value("malformed", false);
    rule.times = json.value("times", -1);
  } catch (const nlohmann::ordered_json::exception& error) {
    throw std::invalid_argument(std::string("bad fault: ") + error.what());
  }
  return rule;
}

nlohmann::ordered_json FaultRule::toJson() const {
  // Writes only what differs from the defaults, which fromJson() fills in again.
  nlohmann::ordered_json json;
  if (!method.empty()) json["method"] = method;
  json["path"] = path;
  if (delay.count() > 0) json["delayMs"] = delay.count();
  if (holdUntilStatus) json["holdUntil"] = {{"status", *holdUntilStatus}, {"count", holdUntilCount}};
  if (status) json["status"] = *status;
  if (body) json["body"] = *body;
  if (malformed) json["malformed"] = true;
  if (times >= 0) json["times"] = times;
  return json;
}

void Faults::add(FaultRule rule) {
  const std::lock_guard lock(mutex_);
  // Remembers the count so far, so that only later answers release a hold: with 5 answers of 401
  // already out and a count of 3, it ends at 8. Read before the rule is moved from.
  const long start = rule.holdUntilStatus ? answeredByStatus_[*rule.holdUntilStatus] : 0;
  rules_.push_back({std::move(rule), start});
}

void Faults::clear() {
  const std::lock_guard lock(mutex_);
  rules_.clear();
}

std::optional<FaultAnswer> Faults::apply(const std::string& method, const std::string& path) {
  std::unique_lock lock(mutex_);
  ActiveRule* match = nullptr;
  for (ActiveRule& active : rules_) {
    const FaultRule& rule = active.rule;
    if (rule.times == 0 || rule.path != path || (!rule.method.empty() && rule.method != method)) continue;
    match = &active;
    break;
  }
  if (!match) return std::nullopt;
  // Used up before the wait, so a second request arriving meanwhile already falls to the next
  // rule.
  if (match->rule.times > 0) --match->rule.times;
  // A copy, because waiting releases the mutex, and add() or clear() may then move or destroy the
  // entry in rules_.
  const ActiveRule active = *match;
  const FaultRule& rule = active.rule;

  if (rule.holdUntilStatus) {
    const int status = *rule.holdUntilStatus;
    answered_.wait_for(lock, longestHold_, [&] {
      return stopping_ || answeredByStatus_[status] - active.answeredAtStart >= rule.holdUntilCount;
    });
  }
  // Signals for sent answers also wake this wait, but the predicate lets only stop() cut the delay
  // short.
  if (rule.delay.count() > 0) answered_.wait_for(lock, rule.delay, [&] { return stopping_; });
  lock.unlock();

  if (!rule.answersItself()) return std::nullopt;
  FaultAnswer answer;
  answer.status = rule.status.value_or(200);
  if (rule.malformed) {
    answer.body = R"({"broken": )";
    answer.contentType = "application/json";
  } else if (rule.body) {
    answer.body = rule.body->dump();
    answer.contentType = "application/json";
  }
  return answer;
}

void Faults::stop() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the mutex, so a request between its check and its sleep can't miss the signal. The
    // flag stays set, and later waits end at once.
    stopping_ = true;
  }
  answered_.notify_all();
}

void Faults::noteAnswered(int status) {
  {
    const std::lock_guard lock(mutex_);
    ++answeredByStatus_[status];
  }
  answered_.notify_all();
}

}  // namespace morvane::testbed
