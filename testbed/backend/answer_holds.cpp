/*
 * Matches handled requests against one-shot holds and blocks the matching request's thread until a
 * release, a stop or the time limit.
 */
#include "testbed/backend/answer_holds.h"

#include <algorithm>
#include <utility>

namespace morvane::testbed {

void AnswerHolds::holdNext(std::string method, std::string path) {
  const std::lock_guard lock(mutex_);
  pending_.push_back({std::move(method), std::move(path)});
}

void AnswerHolds::afterHandling(const std::string& method, const std::string& path) {
  std::unique_lock lock(mutex_);
  const auto found = std::find_if(pending_.begin(), pending_.end(), [&](const Endpoint& endpoint) {
    return endpoint.method == method && endpoint.path == path;
  });
  if (found == pending_.end()) return;
  // Each hold serves one request, so naming an endpoint twice holds two.
  pending_.erase(found);
  // Comparing with the count at entry means that earlier releases do not free this wait, and no
  // flag needs resetting.
  const long releasesAtStart = releases_;
  ++held_;
  released_.wait_for(lock, longestHold_, [&] { return stopping_ || releases_ != releasesAtStart; });
  --held_;
}

int AnswerHolds::heldCount() {
  const std::lock_guard lock(mutex_);
  return held_;
}

void AnswerHolds::release() {
  {
    const std::lock_guard lock(mutex_);
    ++releases_;
  }
  released_.notify_all();
}

void AnswerHolds::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  released_.notify_all();
}

}  // namespace morvane::testbed
