#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

namespace morvane::testbed {

// How one direction of the speed-test service behaves. JSON form:
//   {"capMbps": 40,            at most this rate (Mbit/s); absent: no cap
//    "failAfterBytes": 1000,   break the connection once that much moved
//    "failAfterMs": 3000,      break it once the transfer ran that long
//    "stallAfterBytes": 5000,  then move nothing more, ever
//    "answerBytes": 4194304}   a download answers at most this much, whole
// Every limit counts per request.
struct TransferLimits {
  std::optional<double> capMbps;
  std::optional<std::int64_t> failAfterBytes;
  std::optional<std::chrono::milliseconds> failAfter;
  std::optional<std::int64_t> stallAfterBytes;
  std::optional<std::int64_t> answerBytes;

  // Throws std::invalid_argument on a malformed object.
  static TransferLimits fromJson(const nlohmann::json& json);
};

// What the service moved since its limits were last set.
struct TransferCounts {
  std::int64_t downloadedBytes = 0;  // handed to the connections
  std::int64_t uploadedBytes = 0;    // read from them
  int downloads = 0;                 // requests begun
  int uploads = 0;                   // bodies read to their end

  nlohmann::json toJson() const;
  static TransferCounts fromJson(const nlohmann::json& json);
};

// One transfer of one request under the limits of its direction: it paces
// the bytes, says when to break the connection, and stalls.
class PacedTransfer {
 public:
  enum class Step { Move, Fail };

  PacedTransfer(TransferLimits limits, std::condition_variable& wake, std::mutex& mutex, const bool& stopping);

  // Waits until the next `bytes` may move (the cap, a stall); Fail when the
  // connection is to break instead, or the service stops.
  Step before(std::int64_t bytes);
  void moved(std::int64_t bytes) { done_ += bytes; }

 private:
  TransferLimits limits_;
  std::condition_variable& wake_;
  std::mutex& mutex_;
  const bool& stopping_;
  std::chrono::steady_clock::time_point start_;
  std::int64_t done_ = 0;
};

// The speed-test service's state: the limits tests set and the counts they
// read. Shared by the server's threads.
class SpeedTestService {
 public:
  void setLimits(TransferLimits download, TransferLimits upload);
  TransferCounts counts() const;

  PacedTransfer beginDownload();
  // The size of the answer to a download of `requested` bytes.
  std::int64_t answerSize(std::int64_t requested) const;
  PacedTransfer beginUpload();
  void countDownloaded(std::int64_t bytes);
  void countUploaded(std::int64_t bytes);
  void countUploadDone();

  // Ends every wait: stalls and paced transfers fail from now on.
  void stop();

 private:
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  TransferLimits download_;
  TransferLimits upload_;
  TransferCounts counts_;
};

}  // namespace morvane::testbed
