/*
 * Converts recorded requests to and from JSON and keeps the log of them behind one mutex, so that
 * adding, clearing and listing exclude one another. The two conversions mirror each other: a field
 * added to one needs the same key in the other.
 */
#include "testbed/backend/request_log.h"

namespace morvane::testbed {

nlohmann::json RecordedRequest::toJson() const {
  return {
      {"method", method},
      {"path", path},
      {"target", target},
      {"body", body},
      {"authorization", authorization},
      {"userAgent", userAgent},
      {"timestamp", timestamp},
      {"signature", signature},
      {"remotePort", remotePort},
      {"status", status},
      {"answeredAtMs", answeredAtMs},
  };
}

RecordedRequest RecordedRequest::fromJson(const nlohmann::json& json) {
  // at() throws when a key is missing and get() when the type does not fit, so a partial record is
  // not returned; unknown keys are ignored.
  RecordedRequest request;
  request.method = json.at("method").get<std::string>();
  request.path = json.at("path").get<std::string>();
  request.target = json.at("target").get<std::string>();
  request.body = json.at("body").get<std::string>();
  request.authorization = json.at("authorization").get<std::string>();
  request.userAgent = json.at("userAgent").get<std::string>();
  request.timestamp = json.at("timestamp").get<std::string>();
  request.signature = json.at("signature").get<std::string>();
  request.remotePort = json.at("remotePort").get<int>();
  request.status = json.at("status").get<int>();
  request.answeredAtMs = json.at("answeredAtMs").get<std::int64_t>();
  return request;
}

void RequestLog::add(RecordedRequest request) {
  const std::lock_guard lock(mutex_);
  requests_.push_back(std::move(request));
}

void RequestLog::clear() {
  const std::lock_guard lock(mutex_);
  requests_.clear();
}

nlohmann::json RequestLog::toJson() const {
  const std::lock_guard lock(mutex_);
  // Starts as an array so that an empty log gives [] and not null. The lock is held for the whole
  // loop, which makes the list one consistent snapshot.
  nlohmann::json list = nlohmann::json::array();
  for (const RecordedRequest& request : requests_) list.push_back(request.toJson());
  return list;
}

}  // namespace morvane::testbed
