/*
 * Paces and breaks speed-test transfers and counts what they move. Each transfer takes a copy of
 * its direction's limits when it begins, so new limits reach later transfers only. It borrows the
 * service's mutex, condition variable and stop flag, so the service must outlive it. The caller
 * asks before() ahead of each chunk and reports the chunk with moved() once it has gone.
 */
#include "testbed/backend/speed_test_service.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace morvane::testbed {
namespace {

std::optional<std::int64_t> optionalCount(const nlohmann::json& json, const char* key) {
  const auto found = json.find(key);
  if (found == json.end()) return std::nullopt;
  // Zero is valid and differs from an absent key: failAfterBytes 0 breaks the transfer before its
  // first chunk. A null, 2.5 or -1 throws.
  if (!found->is_number_integer() || found->get<std::int64_t>() < 0) {
    throw std::invalid_argument(std::string(key) + " must be a whole number, 0 or more");
  }
  return found->get<std::int64_t>();
}

}  // namespace

TransferLimits TransferLimits::fromJson(const nlohmann::json& json) {
  if (!json.is_object()) throw std::invalid_argument("transfer limits are a JSON object");
  TransferLimits limits;
  if (const auto cap = json.find("capMbps"); cap != json.end()) {
    // Zero is refused because before() divides by the cap.
    if (!cap->is_number() || cap->get<double>() <= 0) throw std::invalid_argument("capMbps must be above 0");
    limits.capMbps = cap->get<double>();
  }
  limits.failAfterBytes = optionalCount(json, "failAfterBytes");
  if (const auto ms = optionalCount(json, "failAfterMs")) limits.failAfter = std::chrono::milliseconds(*ms);
  limits.stallAfterBytes = optionalCount(json, "stallAfterBytes");
  limits.answerBytes = optionalCount(json, "answerBytes");
  return limits;
}

nlohmann::json TransferCounts::toJson() const {
  return {{"downloadedBytes", downloadedBytes}, {"uploadedBytes", uploadedBytes}, {"downloads", downloads},
          {"uploads", uploads}};
}

TransferCounts TransferCounts::fromJson(const nlohmann::json& json) {
  return {json.at("downloadedBytes").get<std::int64_t>(), json.at("uploadedBytes").get<std::int64_t>(),
          json.at("downloads").get<int>(), json.at("uploads").get<int>()};
}

PacedTransfer::PacedTransfer(TransferLimits limits, std::condition_variable& wake, std::mutex& mutex,
                             const bool& stopping)
    : limits_(limits), wake_(wake), mutex_(mutex), stopping_(stopping), start_(std::chrono::steady_clock::now()) {}

PacedTransfer::Step PacedTransfer::before(std::int64_t bytes) {
  using namespace std::chrono;
  // Don't call this with the service's mutex held. The waits below release it, so other transfers
  // and the counters carry on meanwhile.
  std::unique_lock lock(mutex_);
  if (stopping_) return Step::Fail;
  // Compares what has already moved, so a chunk goes whole: with a limit of 1000 and 65536-byte
  // chunks, the first passes and the second call fails.
  if (limits_.failAfterBytes && done_ >= *limits_.failAfterBytes) return Step::Fail;
  if (limits_.failAfter && steady_clock::now() - start_ >= *limits_.failAfter) return Step::Fail;
  if (limits_.stallAfterBytes && done_ >= *limits_.stallAfterBytes) {
    // Moves nothing more; the peer gives up on its own time-outs.
    wake_.wait(lock, [this] { return stopping_; });
    return Step::Fail;
  }
  if (limits_.capMbps) {
    // The bytes may go once the ones before them fit under the cap.
    const auto due = start_ + duration_cast<steady_clock::duration>(
                                  duration<double>(double(done_ + bytes) * 8 / (*limits_.capMbps * 1e6)));
    std::optional<steady_clock::time_point> failAt;
    if (limits_.failAfter) failAt = start_ + *limits_.failAfter;
    // Wakes at the earlier moment. At 1 Mbit/s a 1,000,000-byte chunk is due after 8 s, but with
    // failAfterMs 3000 the wait ends at 3 s and the transfer fails.
    const auto until = failAt && *failAt < due ? *failAt : due;
    wake_.wait_until(lock, until, [this] { return stopping_; });
    if (stopping_) return Step::Fail;
    if (failAt && steady_clock::now() >= *failAt) return Step::Fail;
  }
  return Step::Move;
}

void SpeedTestService::setLimits(TransferLimits download, TransferLimits upload) {
  std::lock_guard lock(mutex_);
  download_ = download;
  upload_ = upload;
  // Transfers still running add their further bytes to the new counts.
  counts_ = {};
}

TransferCounts SpeedTestService::counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

PacedTransfer SpeedTestService::beginDownload() {
  std::lock_guard lock(mutex_);
  ++counts_.downloads;
  return PacedTransfer(download_, wake_, mutex_, stopping_);
}

std::int64_t SpeedTestService::answerSize(std::int64_t requested) const {
  std::lock_guard lock(mutex_);
  // With answerBytes 4194304, a request for 10000000 gets 4194304 and one for 1000 still gets
  // 1000.
  return download_.answerBytes ? std::min(requested, *download_.answerBytes) : requested;
}

PacedTransfer SpeedTestService::beginUpload() {
  std::lock_guard lock(mutex_);
  return PacedTransfer(upload_, wake_, mutex_, stopping_);
}

void SpeedTestService::countDownloaded(std::int64_t bytes) {
  std::lock_guard lock(mutex_);
  counts_.downloadedBytes += bytes;
}

void SpeedTestService::countUploaded(std::int64_t bytes) {
  std::lock_guard lock(mutex_);
  counts_.uploadedBytes += bytes;
}

void SpeedTestService::countUploadDone() {
  std::lock_guard lock(mutex_);
  ++counts_.uploads;
}

void SpeedTestService::stop() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that a transfer can't test the flag, miss the notification and then
    // sleep on.
    stopping_ = true;
  }
  wake_.notify_all();
}

}  // namespace morvane::testbed
