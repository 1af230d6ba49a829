#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QSslCertificate>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;

namespace morvane {

// However steadily the bytes come, a transfer ends by then: the progress
// dialog it holds cannot be dismissed.
inline constexpr std::chrono::minutes kTransferDeadline{10};

struct TransferOptions {
  // Until the connection carries the request, TLS included.
  std::chrono::milliseconds connectTimeout{15'000};
  // How long the answer may bring nothing new before it counts as stalled.
  std::chrono::milliseconds stallTimeout{30'000};
  // From the request to the answer's end.
  std::chrono::milliseconds deadline{kTransferDeadline};
  // Trusted besides the system's certificate authorities.
  QList<QSslCertificate> extraCaCertificates;
};

// A failed transfer, described for the user.
class TransferError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Takes each piece of the body as it arrives; answers a failure to stop.
using TransferSink = std::function<std::optional<QString>(const QByteArray& piece)>;
// Bytes received so far and the total, -1 while unknown.
using TransferProgress = std::function<void(qint64 received, qint64 total)>;

// The only addresses a transfer takes: the update's digest and installer
// must not be open to change on the way.
bool isHttpsUrl(const QUrl& url);

// GET `url`: the body, at most `sizeLimit` bytes, goes to `sink` piece by
// piece. Throws TransferError for an address that is not HTTPS, a network
// failure, a time-out, the deadline, a status outside 200..299, a body over
// the limit or a failure of the sink.
QCoro::Task<> fetchInto(QNetworkAccessManager& client, QUrl url, TransferOptions options, qint64 sizeLimit,
                        TransferSink sink, TransferProgress progress = {});

}  // namespace morvane
