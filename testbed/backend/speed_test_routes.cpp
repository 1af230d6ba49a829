#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>
#include <string>

#include "testbed/backend/backend_server.h"

namespace morvane::testbed {
namespace {

constexpr std::int64_t kChunk = 64 * 1024;
constexpr std::int64_t kMaxDownload = std::int64_t(1) << 30;

// The count in the query's "bytes", or none when it is missing or malformed.
std::optional<std::int64_t> requestedBytes(const httplib::Request& request) {
  const std::string text = request.get_param_value("bytes");
  if (text.empty() || text.size() > 12 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) return std::nullopt;
  const std::int64_t bytes = std::stoll(text);
  if (bytes > kMaxDownload) return std::nullopt;
  return bytes;
}

}  // namespace

// The public speed-test service as the speed test uses it: zeros streamed on
// GET /__down?bytes=N, any body read and dropped on POST /__up, both under
// the limits a test sets on /testbed/speed-test.
void BackendServer::addSpeedTestRoutes() {
  server_.Get("/__down", [this](const httplib::Request& request, httplib::Response& response) {
    const auto bytes = requestedBytes(request);
    if (!bytes) {
      sendError(response, 400, "BAD_REQUEST", "bytes must be a whole number up to 1 GiB");
      return;
    }
    auto transfer = std::make_shared<PacedTransfer>(speedTest_.beginDownload());
    response.set_content_provider(
        static_cast<size_t>(speedTest_.answerSize(*bytes)), "application/octet-stream",
        [this, transfer](size_t offset, size_t length, httplib::DataSink& sink) {
          static const std::string zeros(kChunk, '\0');
          const auto step = std::min<std::int64_t>(kChunk, std::int64_t(length));
          (void)offset;
          if (transfer->before(step) == PacedTransfer::Step::Fail) return false;
          if (!sink.write(zeros.data(), size_t(step))) return false;
          transfer->moved(step);
          speedTest_.countDownloaded(step);
          return true;
        });
  });

  server_.Post("/__up", [this](const httplib::Request&, httplib::Response& response,
                               const httplib::ContentReader& content) {
    PacedTransfer transfer = speedTest_.beginUpload();
    const bool whole = content([&](const char*, size_t length) {
      if (transfer.before(std::int64_t(length)) == PacedTransfer::Step::Fail) return false;
      transfer.moved(std::int64_t(length));
      speedTest_.countUploaded(std::int64_t(length));
      return true;
    });
    if (!whole) {
      response.status = 500;
      response.set_header("Connection", "close");
      return;
    }
    speedTest_.countUploadDone();
    response.status = 200;
    response.set_content("", "text/plain");
  });

  // {"download": {limits}, "upload": {limits}}: the limits from now on
  // (either may be left out: no limits); the counts start again.
  server_.Post("/testbed/speed-test", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = jsonObjectBody(request);
    try {
      if (!body) throw std::invalid_argument("the limits are a JSON object");
      const auto limitsOf = [&](const char* key) {
        const auto found = body->find(key);
        return found == body->end() || found->is_null() ? TransferLimits{} : TransferLimits::fromJson(*found);
      };
      speedTest_.setLimits(limitsOf("download"), limitsOf("upload"));
      response.status = 204;
    } catch (const std::invalid_argument& error) {
      sendError(response, 400, "BAD_LIMITS", error.what());
    }
  });
  server_.Get("/testbed/speed-test", [this](const httplib::Request&, httplib::Response& response) {
    response.status = 200;
    response.set_content(speedTest_.counts().toJson().dump(), "application/json");
  });
}

}  // namespace morvane::testbed
