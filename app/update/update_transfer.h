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

struct TransferOptions {
  // Until the connection carries the request, TLS included.
  std::chrono::milliseconds connectTimeout{15'000};
  // How long the answer may bring nothing new before it counts as stalled.
  std::chrono::milliseconds stallTimeout{30'000};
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

// GET `url`: the body goes to `sink` piece by piece. Throws TransferError
// for a network failure, a time-out, a status outside 200..299 or a failure
// of the sink.
QCoro::Task<> fetchInto(QNetworkAccessManager& client, QUrl url, TransferOptions options, TransferSink sink,
                        TransferProgress progress = {});

}  // namespace morvane
