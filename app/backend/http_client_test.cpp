/*
 * Drives HttpClient over real connections and checks how each ending is reported: as a success, a
 * certificate error, a time-out, or a failed status with its decoded body. The HttpClientTest
 * cases talk to the testbed backend with a signing interceptor that takes its key from that
 * backend; the HttpClientTransport cases use bare TCP servers that never answer. A request goes
 * from makeRequest through send to waitForOutcome, and kindOf then reduces the stored exception to
 * an HttpError kind. The fixture counts certificate digests, so a test can tell whether the pin
 * check ran.
 */
#include "app/backend/http_client.h"

#include <gtest/gtest.h>

#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

#include "app/backend/api_error_mapping.h"
#include "app/backend/request_signing.h"
#include "app/backend/testing/wait_for_outcome.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/testing/process_events.h"

namespace morvane {
namespace {

using std::chrono_literals::operator""ms;

// Rethrows the stored exception to learn its type. A success and an exception that is not an
// HttpError both give none, so a comparison with an expected kind fails in either case instead of
// throwing out of the test.
std::optional<HttpError::Kind> kindOf(const Outcome<HttpResponse>& outcome) {
  if (!outcome.error) return std::nullopt;
  try {
    std::rethrow_exception(outcome.error);
  } catch (const HttpError& error) {
    return error.kind();
  } catch (...) {
  }
  return std::nullopt;
}

class HttpClientTest : public testing::Test {
 protected:
  // An empty list means no pinning. The digest callback captures the fixture and counts into it,
  // so a client built from these options must not outlive the test; `digests_` is mutable because
  // this method is const.
  HttpClientOptions options(QStringList pins) const {
    HttpClientOptions options;
    options.baseUrl = QUrl(QString::fromStdString(backend_.baseUrl()));
    options.connectTimeout = 15'000ms;
    options.receiveTimeout = 30'000ms;
    options.pins = CertificatePins(std::move(pins), [this](const QSslCertificate& certificate) {
      ++digests_;
      return certificateSha256Hex(certificate);
    });
    return options;
  }

  QStringList pinned() const { return {QString::fromStdString(backend_.certificatePin())}; }

  // Sends a request without a body and blocks until its outcome is known, so a test can look at
  // what the backend recorded right after the call.
  Outcome<HttpResponse> get(HttpClient& client, const QString& path, const QueryParameters& query = {}) {
    return waitForOutcome(client.send(client.makeRequest("GET", client.resolve(path, query), std::nullopt)));
  }

  testbed::TestbedBackend backend_;
  // Built from `backend_`, which therefore has to be declared before it.
  RequestSigningInterceptor signing_{QString::fromStdString(backend_.signingKey())};
  mutable int digests_ = 0;
};

// The platform refuses this certificate when there are no pins, as a later test shows, so the
// success here comes from the matching pin alone.
TEST_F(HttpClientTest, APinnedSelfSignedCertificateIsAccepted) {
  HttpClient client(options(pinned()));
  client.addInterceptor(signing_);
  const auto outcome = get(client, QStringLiteral("/settings/features"));
  ASSERT_TRUE(outcome.succeeded()) << outcome.failure().message().toStdString();
  EXPECT_EQ(outcome.value->status, 200);
  EXPECT_EQ(outcome.value->body, nlohmann::ordered_json::object());
}

TEST_F(HttpClientTest, AnUnpinnedCertificateFailsAsBadCertificate) {
  // A pin with the length of a SHA-256 in hex, but not the one of this certificate.
  HttpClient client(options({QString(64, QLatin1Char('0'))}));
  client.addInterceptor(signing_);
  EXPECT_EQ(kindOf(get(client, QStringLiteral("/settings/features"))), HttpError::Kind::BadCertificate);
  // No recorded request means that the connection was refused before anything was sent on it,
  // signed headers included.
  EXPECT_TRUE(backend_.requests().empty());
}

TEST_F(HttpClientTest, WithoutPinsOnlyThePlatformValidatesAndNoDigestIsComputed) {
  HttpClient client(options({}));
  client.addInterceptor(signing_);
  EXPECT_EQ(kindOf(get(client, QStringLiteral("/settings/features"))), HttpError::Kind::BadCertificate);
  // With an empty pin list the digest callback is not called even once.
  EXPECT_EQ(digests_, 0);
}

// Makes the testbed's certificate one the platform trusts, while it lives.
class TrustedCertificate {
 public:
  // The default configuration is shared by the whole process, so the old one is saved before it is
  // changed. Without the restore in the destructor, later tests would trust the certificate too
  // and no longer see BadCertificate.
  explicit TrustedCertificate(const std::string& path) : previous_(QSslConfiguration::defaultConfiguration()) {
    QSslConfiguration trusting = previous_;
    trusting.addCaCertificates(QSslCertificate::fromPath(QString::fromStdString(path)));
    QSslConfiguration::setDefaultConfiguration(trusting);
  }
  ~TrustedCertificate() { QSslConfiguration::setDefaultConfiguration(previous_); }

 private:
  QSslConfiguration previous_;
};

// Platform trust is proved first, with a client that has no pins; the refusal that follows can
// then only come from the pin.
TEST_F(HttpClientTest, ACertificateThePlatformTrustsStillNeedsItsPin) {
  const TrustedCertificate trusted(backend_.certificateFile());
  {
    HttpClient unpinned(options({}));
    unpinned.addInterceptor(signing_);
    ASSERT_TRUE(get(unpinned, QStringLiteral("/settings/features")).succeeded()) << "the platform does not trust it";
  }
  HttpClient pinnedElsewhere(options({QString(64, QLatin1Char('0'))}));
  pinnedElsewhere.addInterceptor(signing_);
  EXPECT_EQ(kindOf(get(pinnedElsewhere, QStringLiteral("/settings/features"))), HttpError::Kind::BadCertificate);
  // The one request is the first client's. A second would mean that the pin was checked only after
  // the request had left.
  EXPECT_EQ(backend_.requests().size(), 1u) << "the request went out on an unpinned connection";
}

// A check made only during the handshake would miss the second response, which needs no new
// handshake. The digest count has to grow between the two, whatever number of digests one response
// takes.
TEST_F(HttpClientTest, EveryResponseIsCheckedAgainOnAReusedConnection) {
  HttpClient client(options(pinned()));
  client.addInterceptor(signing_);
  ASSERT_TRUE(get(client, QStringLiteral("/settings/features")).succeeded());
  const int afterFirst = digests_;
  ASSERT_TRUE(get(client, QStringLiteral("/settings/features")).succeeded());
  EXPECT_GT(digests_, afterFirst);

  const auto requests = backend_.requests();
  ASSERT_EQ(requests.size(), 2u);
  // The same remote port on both requests proves that the connection was reused; otherwise the
  // growing count could come from a second handshake.
  EXPECT_EQ(requests[0].remotePort, requests[1].remotePort) << "the second request came on a new connection";
}

// The certificate is pinned correctly, so the connection stands and only the key differs. The
// backend's refusal is then a response of its own, which gives BadResponse and not a connection
// error.
TEST_F(HttpClientTest, AWrongSignatureIsRefused) {
  RequestSigningInterceptor wrongKey(QString(128, QLatin1Char('f')));
  HttpClient client(options(pinned()));
  client.addInterceptor(wrongKey);
  const auto outcome = get(client, QStringLiteral("/settings/features"));
  EXPECT_EQ(kindOf(outcome), HttpError::Kind::BadResponse);
  EXPECT_EQ(outcome.failure(), PermissionFailure(QStringLiteral("Invalid request signature.")));
}

// The backend refuses a wrong signature, as the test above shows, so success here means that it
// accepted the one made for a request with a query.
TEST_F(HttpClientTest, QueriesAreEncodedAndLeftOutOfTheSignature) {
  HttpClient client(options(pinned()));
  client.addInterceptor(signing_);
  const auto outcome = get(client, QStringLiteral("/settings/features"),
                           {{QStringLiteral("q"), QStringLiteral("a b")}, {QStringLiteral("x"), QStringLiteral("&=")}});
  ASSERT_TRUE(outcome.succeeded());
  ASSERT_EQ(backend_.requests().size(), 1u);
  // The space becomes %20, not a plus sign, and the "&=" inside a value becomes %26%3D, so it
  // cannot be taken for a separator.
  EXPECT_EQ(backend_.requests()[0].target, "/api/v1/settings/features?q=a%20b&x=%26%3D");
}

TEST_F(HttpClientTest, FailedStatusesCarryTheDecodedResponse) {
  testbed::FaultRule fault;
  fault.path = "/settings/features";
  fault.status = 500;
  fault.body = nlohmann::ordered_json{{"error", {{"message", "Database down"}}}};
  backend_.addFault(fault);
  HttpClient client(options(pinned()));
  client.addInterceptor(signing_);
  const auto outcome = get(client, QStringLiteral("/settings/features"));
  // Asserted before the rethrow: the exception is then known to be an HttpError, and the catch
  // below cannot miss it.
  ASSERT_EQ(kindOf(outcome), HttpError::Kind::BadResponse);
  try {
    std::rethrow_exception(outcome.error);
  } catch (const HttpError& error) {
    ASSERT_TRUE(error.response());
    EXPECT_EQ(error.response()->status, 500);
    EXPECT_EQ(error.response()->body["error"]["message"], "Database down");
  }
  // The failure takes its text from the error message inside the body.
  EXPECT_EQ(outcome.failure(), ServerFailure(QStringLiteral("Database down")));
}

// A body that does not parse does not fail the request. It arrives as a JSON string that holds the
// raw text.
TEST_F(HttpClientTest, AMalformedJsonBodyArrivesAsItsText) {
  testbed::FaultRule fault;
  fault.path = "/settings/features";
  fault.malformed = true;
  backend_.addFault(fault);
  HttpClient client(options(pinned()));
  client.addInterceptor(signing_);
  const auto outcome = get(client, QStringLiteral("/settings/features"));
  ASSERT_TRUE(outcome.succeeded());
  ASSERT_TRUE(outcome.value->body.is_string());
  // With exceptions switched off, parse marks bad input as discarded; this shows that the string
  // is still the malformed text.
  EXPECT_TRUE(nlohmann::json::parse(outcome.value->body.get<std::string>(), nullptr, false).is_discarded());
}

TEST_F(HttpClientTest, ASlowAnswerEndsInAReceiveTimeout) {
  testbed::FaultRule fault;
  fault.path = "/settings/features";
  // An hour cannot pass before the 200 ms limit set below, so the time-out is the only way for
  // this request to end.
  fault.delay = std::chrono::hours(1);
  backend_.addFault(fault);
  HttpClientOptions shortened = options(pinned());
  shortened.receiveTimeout = 200ms;
  HttpClient client(shortened);
  client.addInterceptor(signing_);
  const auto outcome = get(client, QStringLiteral("/settings/features"));
  EXPECT_EQ(kindOf(outcome), HttpError::Kind::ReceiveTimeout);
  EXPECT_EQ(outcome.failure(), NetworkFailure());
}

// A server that takes the TCP connection and never says a word.
class SilentServer {
 public:
  // Without a port, listen() takes a free one chosen by the system; url() reads it back.
  explicit SilentServer(const QHostAddress& address = QHostAddress::LocalHost) { server_.listen(address); }
  QUrl url() const {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(server_.serverAddress().toString());
    url.setPort(server_.serverPort());
    url.setPath(QStringLiteral("/api/v1/settings/features"));
    return url;
  }
  // hangUp() empties the queue of pending connections, so `hungUp_` keeps the fact that there was
  // one.
  bool wasReached() const { return hungUp_ || server_.hasPendingConnections(); }
  // Drops the connections taken so far; their peers see them closed.
  void hangUp() {
    // The sockets belong to `server_`. abort() closes them at once, and deleteLater() frees them
    // when the event loop runs again.
    while (QTcpSocket* connection = server_.nextPendingConnection()) {
      hungUp_ = true;
      connection->abort();
      connection->deleteLater();
    }
  }

 private:
  QTcpServer server_;
  bool hungUp_ = false;
};

// Runs the event loop until `done`; false if it never is. The bound only
// keeps a broken test from hanging.
bool spinUntil(const std::function<bool()>& done) {
  return toolkit::processEventsUntil(done, std::chrono::minutes(1));
}

// For clients built without a base URL: the full URL is passed as it is.
Outcome<HttpResponse> getUrl(HttpClient& client, const QUrl& url) {
  return waitForOutcome(client.send(client.makeRequest("GET", url, std::nullopt)));
}

// The TCP connection succeeds but the TLS handshake gets no answer. As the receive limit is 30 s,
// an end after 200 ms shows that the connect limit covers the handshake too.
TEST(HttpClientTransport, AHandshakeThatNeverEndsIsAConnectionTimeout) {
  SilentServer silent;
  HttpClientOptions options;
  options.connectTimeout = 200ms;
  options.receiveTimeout = 30'000ms;
  HttpClient client(options);
  const auto outcome = getUrl(client, silent.url());
  EXPECT_EQ(kindOf(outcome), HttpError::Kind::ConnectionTimeout);
  EXPECT_EQ(outcome.failure().message(), "Network error. Check your connection.");
}

TEST(HttpClientTransport, ARefusedConnectionIsAConnectionError) {
  QUrl url;
  {
    // Listens just long enough to learn a free port. The server is gone when the block ends, so a
    // connection to that port is refused.
    SilentServer closed;
    url = closed.url();
  }
  HttpClientOptions options;
  options.connectTimeout = 15'000ms;
  HttpClient client(options);
  const auto outcome = getUrl(client, url);
  EXPECT_EQ(kindOf(outcome), HttpError::Kind::ConnectionError);
  EXPECT_EQ(outcome.failure(), NetworkFailure());
}

// The first IPv4 address of this machine that is not loopback, or none, as on a machine without a
// network.
std::optional<QHostAddress> nonLoopbackAddress() {
  for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
    if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) return address;
  }
  return std::nullopt;
}

TEST(HttpClientTransport, NeverGoesThroughAProxy) {
  // Qt skips proxies for loopback hosts, so the server listens on another
  // address of this machine.
  const auto address = nonLoopbackAddress();
  if (!address) GTEST_SKIP() << "no non-loopback address on this machine";
  SilentServer target(*address);
  SilentServer proxy;
  QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"),
                                                   static_cast<quint16>(proxy.url().port())));
  // The application proxy is shared by the whole process. The destructor sets it to none on every
  // way out, including the early return of a failed ASSERT.
  struct RestoreProxy {
    ~RestoreProxy() { QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy)); }
  } restore;

  // A plain manager does take the proxy: the set-up would show a leak.
  QNetworkAccessManager plain;
  QNetworkReply* reply = plain.get(QNetworkRequest(target.url()));
  // Waits for either server, so a direct connection ends the wait as well and the assertions below
  // tell which one it was.
  ASSERT_TRUE(spinUntil([&] { return proxy.wasReached() || target.wasReached(); }));
  reply->abort();
  reply->deleteLater();
  ASSERT_TRUE(proxy.wasReached());
  ASSERT_FALSE(target.wasReached());

  // A fresh server, since the first proxy has been reached already and would go on saying so.
  SilentServer secondProxy;
  QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"),
                                                   static_cast<quint16>(secondProxy.url().port())));
  HttpClientOptions options;
  // Only a guard: the test hangs up long before.
  options.connectTimeout = 60'000ms;
  HttpClient client(options);
  // Kept as a pending task instead of waited for: the target never answers, so the test has to
  // hang up before the request can end.
  QCoro::Task<Outcome<HttpResponse>> pending =
      outcomeOf(client.send(client.makeRequest("GET", target.url(), std::nullopt)));
  EXPECT_TRUE(spinUntil([&] { return target.wasReached() || secondProxy.wasReached(); }));
  EXPECT_TRUE(target.wasReached());
  EXPECT_FALSE(secondProxy.wasReached());
  // Hung up on, the request ends.
  target.hangUp();
  secondProxy.hangUp();
  EXPECT_FALSE(QCoro::waitFor(std::move(pending)).succeeded());
}

}  // namespace
}  // namespace morvane
