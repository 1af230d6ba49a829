// The speed client's downloads over real TLS connections: against the
// testbed's speed-test service, and against a scripted server where an
// answer's exact bytes matter.
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "app/speedtest/http_request_head.h"
#include "app/speedtest/speed_client.h"
#include "testbed/backend/self_signed_certificate.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/testing/eventually.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {
namespace {

// The list is empty when the file holds no readable certificate.
QList<QSslCertificate> certificatesIn(const std::string& file) {
  return QSslCertificate::fromPath(QString::fromStdString(file));
}

// How a download ended, the sum of the sizes its callback reported, and the time from the call to
// the end, connecting included.
struct Downloaded {
  TransferEnd end;
  qint64 bytes = 0;
  qint64 milliseconds = 0;
};

// Waits for the download to end, which the callback needs: it writes into result, a local of this
// function. The default deadline never expires, and with it HttpsDownload sends no request ahead,
// so a test sees exactly one request for each download.
Downloaded download(SpeedClient& client, const QUrl& url, QDeadlineTimer deadline = QDeadlineTimer::Forever) {
  Downloaded result{TransferEnd::Failed};
  QElapsedTimer clock;
  clock.start();
  result.end = toolkit::waitFor(client.download(url, deadline, [&](qint64 bytes) { result.bytes += bytes; }));
  result.milliseconds = clock.elapsed();
  return result;
}

// A TLS server on every loopback address with a certificate for localhost
// and 127.0.0.1 only. Each request head gets the next scripted answer;
// one marked so is followed by the server closing the connection.
class ScriptedServer {
 public:
  // The exact bytes written for one request, head and body together; nothing is added to them.
  struct Answer {
    QByteArray bytes;
    bool thenClose = false;
  };

  // The certificate and key are in place before listen(), so the first handshake already finds
  // them. No port is given, so the system picks a free one and url() reads it back.
  explicit ScriptedServer(std::vector<Answer> answers) : answers_(std::move(answers)) {
    files_ = testbed::writeSelfSignedCertificate(directory_.path().toStdString());
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificatesIn(files_.certificateFile).value(0));
    QFile key(QString::fromStdString(files_.keyFile));
    key.open(QIODevice::ReadOnly);
    tls.setPrivateKey(QSslKey(&key, QSsl::Ec));
    server_.setSslConfiguration(tls);
    // QSslServer announces a connection only once its TLS handshake is done, so connections()
    // counts completed handshakes and not mere TCP connections.
    QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, [this] { accept(); });
    server_.listen(QHostAddress::AnyIPv4);
  }

  // The query is only text to this server: the script, not the requested size, decides what comes
  // back.
  QUrl url(const QString& host = QStringLiteral("127.0.0.1")) const {
    return QUrl(QStringLiteral("https://%1:%2/__down?bytes=52428800").arg(host).arg(server_.serverPort()));
  }
  QList<QSslCertificate> certificates() const { return certificatesIn(files_.certificateFile); }
  int connections() const { return connections_; }
  const QList<QByteArray>& requests() const { return requests_; }

 private:
  void accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      ++connections_;
      // One buffer for each connection, kept alive by the handler that holds it. A head may arrive
      // in several reads, and its beginning waits here.
      auto buffer = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        *buffer += socket->readAll();
        // One read may also bring more than one head, so the loop goes on until no blank line is
        // left. end + 4 takes the blank line's CR LF CR LF along with the head.
        for (qsizetype end = buffer->indexOf("\r\n\r\n"); end >= 0; end = buffer->indexOf("\r\n\r\n")) {
          requests_.append(buffer->left(end + 4));
          buffer->remove(0, end + 4);
          // A request beyond the script is still recorded before the connection closes, so an
          // unexpected one shows in requests().
          if (next_ >= answers_.size()) {
            socket->disconnectFromHost();
            return;
          }
          // The position in the script is shared by all connections: the third request gets the
          // third answer, whichever connection it comes over.
          const Answer& answer = answers_[next_++];
          socket->write(answer.bytes);
          // disconnectFromHost() lets the written answer go out before it closes, so the client
          // gets it whole.
          if (answer.thenClose) socket->disconnectFromHost();
        }
      });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  }

  // Must outlive the other uses of files_: certificates() reads the file again on each call, and
  // the directory is removed with this member.
  QTemporaryDir directory_;
  testbed::SelfSignedCertificate files_;
  QSslServer server_;
  std::vector<Answer> answers_;
  std::size_t next_ = 0;
  int connections_ = 0;
  QList<QByteArray> requests_;
};

// A complete answer framed by its length: sized(5) announces 5 and carries "zzzzz".
QByteArray sized(int bytes) {
  return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(bytes) + "\r\n\r\n" + QByteArray(bytes, 'z');
}

// Options for a client that also accepts the given self-signed certificates, which the system's
// authorities don't vouch for.
SpeedClientOptions trusting(QList<QSslCertificate> certificates) {
  SpeedClientOptions options;
  options.extraCaCertificates = std::move(certificates);
  return options;
}

TEST(HttpGetHeadTest, TargetAndHostComeFromTheUrlEncoded) {
  struct Case {
    const char* url;
    const char* requestLine;
    const char* host;
  };
  // The first URL has neither path nor port, so the target becomes "/" and Host carries no port.
  // In the second, the IPv6 address needs its brackets back, and the CR LF in the query must go
  // out as %0D%0A, as raw it would end the request line early.
  for (const Case& c : {Case{"https://speed.example.com", "GET / HTTP/1.1\r\n", "\r\nHost: speed.example.com\r\n"},
                        Case{"https://[::1]:8443/a b?x=1 2&y=\r\n", "GET /a%20b?x=1%202&y=%0D%0A HTTP/1.1\r\n",
                             "\r\nHost: [::1]:8443\r\n"}}) {
    const QByteArray head = httpGetHead(QUrl(QString::fromUtf8(c.url)), "agent");
    EXPECT_TRUE(head.startsWith(c.requestLine)) << head.toStdString();
    EXPECT_TRUE(head.contains(c.host)) << head.toStdString();
    EXPECT_TRUE(head.endsWith("\r\nUser-Agent: agent\r\nAccept: */*\r\nAccept-Encoding: identity\r\n"
                              "Connection: keep-alive\r\n\r\n"))
        << head.toStdString();
  }
}

TEST(HttpsDownloadTest, TheRequestNamesItselfAndAChunkedAnswerCompletes) {
  QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  // The sizes are written in hexadecimal, so 4096 goes out as 1000 and 70,000 as 11170. The
  // expected count is the data alone, 90,481 bytes, without size lines and line ends.
  for (const int size : {1, 4096, 70'000, 16'384}) {
    chunked += QByteArray::number(size, 16) + "\r\n" + QByteArray(size, 'c') + "\r\n";
  }
  chunked += "0\r\n\r\n";
  ScriptedServer server({{chunked}});
  SpeedClient client(trusting(server.certificates()));
  const Downloaded result = download(client, server.url());
  EXPECT_EQ(result.end, TransferEnd::Complete);
  EXPECT_EQ(result.bytes, 1 + 4096 + 70'000 + 16'384);
  // Stops the test here unless there is one request, as front() on an empty list is undefined.
  ASSERT_EQ(server.requests().size(), 1);
  const QByteArray& head = server.requests().front();
  EXPECT_TRUE(head.startsWith("GET /__down?bytes=52428800 HTTP/1.1\r\n")) << head.toStdString();
  EXPECT_TRUE(head.contains("\r\nHost: 127.0.0.1:" + QByteArray::number(server.url().port()) + "\r\n")) << head.toStdString();
  EXPECT_TRUE(head.contains(QByteArray("\r\nUser-Agent: ") + SpeedClient::kUserAgent + "\r\n")) << head.toStdString();
}

// Two downloads in turn by one client: the second finds the first one's connection open and sends
// its own request over it, hence two requests and one connection.
TEST(HttpsDownloadTest, AKeptConnectionCarriesTheNextRequest) {
  ScriptedServer server({{sized(1000)}, {sized(2000)}});
  SpeedClient client(trusting(server.certificates()));
  EXPECT_EQ(download(client, server.url()).end, TransferEnd::Complete);
  const Downloaded second = download(client, server.url());
  EXPECT_EQ(second.end, TransferEnd::Complete);
  EXPECT_EQ(second.bytes, 2000);
  EXPECT_EQ(server.requests().size(), 2);
  EXPECT_EQ(server.connections(), 1);
}

TEST(HttpsDownloadTest, UnderOneDeadlineTheNextAnswerIsAskedForAhead) {
  // Each answer takes several reads, so each is still streaming when the
  // next request can go out.
  ScriptedServer server({{sized(2'000'000)}, {sized(3'000'000)}, {sized(1'000'000)}, {sized(1'000'000)}});
  SpeedClient client(trusting(server.certificates()));
  // Both downloads get this same deadline. An answer asked for ahead is taken over only when the
  // deadlines are equal.
  const QDeadlineTimer phase(std::chrono::minutes(1));
  EXPECT_EQ(download(client, server.url(), phase).bytes, 2'000'000);
  const Downloaded second = download(client, server.url(), phase);
  EXPECT_EQ(second.end, TransferEnd::Complete);
  EXPECT_EQ(second.bytes, 3'000'000);
  // The second download took over the answer to request two and sent request three while its own
  // body streamed. That request may still be on its way when the download ends, so the test waits
  // for it.
  toolkit::eventually([&] { return server.requests().size() == 3; }, "the third request, sent ahead");
  EXPECT_EQ(server.connections(), 1);
  // Another deadline is another phase: the answer asked for ahead is not
  // carried into it.
  const Downloaded later = download(client, server.url());
  EXPECT_EQ(later.end, TransferEnd::Complete);
  // The unlimited deadline doesn't match the one the third answer was asked under, so that
  // connection is not used. The new one carries request four.
  EXPECT_EQ(server.connections(), 2);
  EXPECT_EQ(server.requests().size(), 4);
}

// The client may notice the close before the second download starts or only after sending its
// request. Both ways lead to a new connection and the same result.
TEST(HttpsDownloadTest, AKeptConnectionTheServerDroppedIsReplaced) {
  // No "Connection: close": the client learns of the end only from the socket.
  ScriptedServer server({{sized(1000), true}, {sized(3000)}});
  SpeedClient client(trusting(server.certificates()));
  EXPECT_EQ(download(client, server.url()).end, TransferEnd::Complete);
  const Downloaded second = download(client, server.url());
  EXPECT_EQ(second.end, TransferEnd::Complete);
  EXPECT_EQ(second.bytes, 3000);
  EXPECT_EQ(server.connections(), 2);
}

TEST(HttpsDownloadTest, ARedirectFailsAndIsNotFollowed) {
  // The second answer is there for a client that follows the redirect; it would then show as a
  // second request.
  ScriptedServer server({{"HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\n\r\n"}, {sized(10)}});
  SpeedClient client(trusting(server.certificates()));
  const Downloaded result = download(client, server.url());
  EXPECT_EQ(result.end, TransferEnd::Failed);
  EXPECT_EQ(result.bytes, 0);
  EXPECT_EQ(server.requests().size(), 1);
}

TEST(HttpsDownloadTest, ACertificateForAnotherNameFails) {
  ScriptedServer server({{sized(10)}});
  SpeedClient client(trusting(server.certificates()));
  // 127.0.0.2 reaches the same server, whose certificate does not name it.
  EXPECT_EQ(download(client, server.url(QStringLiteral("127.0.0.2"))).end, TransferEnd::Failed);
  // The handshake is refused before the request head goes out, so the one scripted answer is still
  // unused for the download below.
  EXPECT_TRUE(server.requests().isEmpty());
  EXPECT_EQ(download(client, server.url()).end, TransferEnd::Complete);
}

// start() refuses any scheme but https before it opens a connection, so the server never sees one.
TEST(HttpsDownloadTest, OnlyHttpsIsSpoken) {
  ScriptedServer server({{sized(10)}});
  SpeedClient client(trusting(server.certificates()));
  QUrl plain = server.url();
  plain.setScheme(QStringLiteral("http"));
  EXPECT_EQ(download(client, plain).end, TransferEnd::Failed);
  EXPECT_EQ(server.connections(), 0);
}

// The listener never takes its connection or sends a byte, so TCP connects but the handshake
// hangs. The connect time-out must cover this, since the download counts as connected only once
// the connection is encrypted.
TEST(HttpsDownloadTest, TheConnectTimeOutEndsAHandshakeThatNeverCompletes) {
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  SpeedClientOptions options;
  options.connectTimeout = std::chrono::milliseconds(300);
  SpeedClient client(options);
  const Downloaded result =
      download(client, QUrl(QStringLiteral("https://127.0.0.1:%1/__down").arg(silent.serverPort())));
  EXPECT_EQ(result.end, TransferEnd::Failed);
  // A time-out's timer is coarse: it may fire up to 5 % early, and its
  // clock rounds to whole milliseconds (seen: 284 ms of 300).
  EXPECT_GE(result.milliseconds, 284);
  EXPECT_TRUE(silent.hasPendingConnections()) << "the TCP connection was made; TLS never finished";
}

// Each test gets its own backend and client, so limits and counts don't carry over from one test
// to the next.
class TestbedDownloadTest : public testing::Test {
 protected:
  // The size is text so that a test can also ask for something that is not a number.
  QUrl down(const QString& bytes = QStringLiteral("52428800")) const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1/__down?bytes=%2").arg(backend.port()).arg(bytes));
  }

  testbed::TestbedBackend backend;
  // Declared after backend, as its options read the certificate file the backend provides.
  SpeedClient client{trusting(certificatesIn(backend.certificateFile()))};
};

TEST_F(TestbedDownloadTest, AnUntrustedCertificateFailsBeforeAnyRequest) {
  // Default options add no certificate, so the backend's self-signed one has nobody to vouch for
  // it.
  SpeedClient untrusting;
  const Downloaded result = download(untrusting, down());
  EXPECT_EQ(result.end, TransferEnd::Failed);
  EXPECT_EQ(result.bytes, 0);
  EXPECT_EQ(backend.speedTestCounts().downloads, 0);
}

// A folder of authorities as OpenSSL looks them up: each file named by the
// hash of its subject.
QString authorityFolderWith(const std::string& certificateFile, const QTemporaryDir& folder) {
  FILE* file = std::fopen(certificateFile.c_str(), "r");
  if (file == nullptr) return {};
  X509* certificate = PEM_read_X509(file, nullptr, nullptr, nullptr);
  std::fclose(file);
  if (certificate == nullptr) return {};
  // The hash is written as eight hexadecimal digits filled up with zeros, then ".0": a hash of
  // 0x1a2b gives 00001a2b.0. OpenSSL finds the file by this name alone, so a wrong name means an
  // unknown authority.
  const QString name = QStringLiteral("%1.0").arg(X509_subject_name_hash(certificate), 8, 16, QLatin1Char('0'));
  X509_free(certificate);
  return QFile::copy(QString::fromStdString(certificateFile), folder.filePath(name)) ? folder.path() : QString();
}

TEST_F(TestbedDownloadTest, AnAuthorityInTheSystemsFolderIsTrusted) {
  const QTemporaryDir folder;
  const QString authorities = authorityFolderWith(backend.certificateFile(), folder);
  ASSERT_FALSE(authorities.isEmpty());
  // The variable is set only while the client is constructed, and so doesn't reach later tests.
  // The download can succeed only if the client picked up the folder by then; the folder itself
  // lives until the test ends.
  qputenv("SSL_CERT_DIR", authorities.toLocal8Bit());
  SpeedClient fromTheSystem;
  qunsetenv("SSL_CERT_DIR");
  const Downloaded result = download(fromTheSystem, down(QStringLiteral("3000000")));
  EXPECT_EQ(result.end, TransferEnd::Complete);
  EXPECT_EQ(result.bytes, 3'000'000);
}

// The body of an error answer is not reported to the callback, so the count stays 0 even if the
// server sends a page.
TEST_F(TestbedDownloadTest, AnErrorStatusFails) {
  const Downloaded result = download(client, down(QStringLiteral("lots")));
  EXPECT_EQ(result.end, TransferEnd::Failed);
  EXPECT_EQ(result.bytes, 0);
}

TEST_F(TestbedDownloadTest, AConnectionBrokenInTheBodyFailsWithWhatArrivedCounted) {
  backend.setSpeedTestLimits({{"failAfterBytes", 1'048'576}}, {});
  const Downloaded result = download(client, down());
  EXPECT_EQ(result.end, TransferEnd::Failed);
  // Compared with what the server says it sent: bytes that arrived before the break stay counted
  // although the download failed.
  EXPECT_EQ(result.bytes, backend.speedTestCounts().downloadedBytes);
  EXPECT_LT(result.bytes, 52'428'800);
}

// Once the server stalls, no bytes arrive and the deadline check in received() no longer runs. The
// end has to come from the download's timers instead.
TEST_F(TestbedDownloadTest, AStalledAnswerIsCutOffAtTheDeadline) {
  backend.setSpeedTestLimits({{"stallAfterBytes", 1'048'576}}, {});
  const Downloaded result = download(client, down(), QDeadlineTimer(3000));
  EXPECT_EQ(result.end, TransferEnd::CutOff);
  EXPECT_GE(result.milliseconds, 3000);
  // Well before the 60 s receive time-out; what arrived counts.
  EXPECT_LT(result.milliseconds, 30'000);
  EXPECT_EQ(result.bytes, backend.speedTestCounts().downloadedBytes);
  EXPECT_LE(result.bytes, 1'048'576);
}

// The same backend without limits delivers the requested size to the byte, which gives the stalled
// and broken cases above their counterpart.
TEST_F(TestbedDownloadTest, AWholeAnswerCompletes) {
  const Downloaded result = download(client, down(QStringLiteral("3000000")));
  EXPECT_EQ(result.end, TransferEnd::Complete);
  EXPECT_EQ(result.bytes, 3'000'000);
}

}  // namespace
}  // namespace morvane
