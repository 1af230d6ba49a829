/*
 * Runs loadConfigFile on real files in a temporary directory. Tests write a document through the
 * fixture, often from one template with a single part varied, and then check the loaded values or
 * the error text. Many failure checks also look for the name of the offending key, so that a
 * document refused for some other reason does not pass.
 */
#include "app/backend/config_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace morvane {
namespace {

// Both have the length and alphabet the loader demands; the tests for bad keys and pins depart
// from this in one respect at a time.
const QString kKey = QString(128, QLatin1Char('a'));
const QString kPin = QString(64, QLatin1Char('0'));
// A certificate of no service (its key was thrown away).
const QByteArray kTestCertificatePem =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBjjCCATOgAwIBAgIUA97tl0Pwui48REnkQa0eMY+ClyEwCgYIKoZIzj0EAwIw\n"
    "HDEaMBgGA1UEAwwRc3BlZWQuZXhhbXBsZS5jb20wHhcNMjYxMjE3MDMyNjM3WhcN\n"
    "MzYxMjE0MDMyNjM3WjAcMRowGAYDVQQDDBFzcGVlZC5leGFtcGxlLmNvbTBZMBMG\n"
    "ByqGSM49AgEGCCqGSM49AwEHA0IABBAXYtkOLsaGuSt+Hv89MHQlL9ZLqvNZvlZ9\n"
    "kxAEXGbMQMUW8oKXMpbTOCmDfIlkbDgADg/9nT7C2yoAvO4giSSjUzBRMB0GA1Ud\n"
    "DgQWBBQAbaChdLGLURVpjxDcRhHP9J+UszAfBgNVHSMEGDAWgBQAbaChdLGLURVp\n"
    "jxDcRhHP9J+UszAPBgNVHRMBAf8EBTADAQH/MAoGCCqGSM49BAMCA0kAMEYCIQDG\n"
    "O71qy0spDjn9hMLuNCFGXihCNgQKwFkThK8hyOpo+QIhAJaX0p8s9CaH7Ef+5ovC\n"
    "0OO+gF7i46bimOau4Sc/Aj4V\n"
    "-----END CERTIFICATE-----\n";

// GoogleTest builds a new fixture for each test, so no file carries over from one test to another,
// and the directory goes with the fixture.
class ConfigFileTest : public testing::Test {
 protected:
  // The file name is the same each time, so a second write in a test replaces the first document
  // and the earlier one must be loaded before that. The local QFile closes on return, which puts
  // the contents on disk before the loader opens the path.
  QString write(const QByteArray& contents) {
    const QString path = dir_.filePath(QStringLiteral("config.json"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
    return path;
  }

  // The error's text, which must name the file.
  std::string errorFor(const QString& path) {
    // Only ConfigFileError is caught; an exception of another type escapes and fails the test.
    try {
      loadConfigFile(path);
    } catch (const ConfigFileError& error) {
      EXPECT_NE(std::string(error.what()).find(path.toStdString()), std::string::npos) << error.what();
      return error.what();
    }
    // The empty text returned after this makes a caller's search for a key name fail as well.
    ADD_FAILURE() << "no error for " << path.toStdString();
    return {};
  }

  // The url, key and website go between quotes without escaping, while pins is inserted as raw
  // JSON, so a caller can pass a list, a text or a number. speedTest stands for whole members and
  // must not end in a comma. A single arg call replaces all the markers in one pass, so a "%1"
  // inside a value is left alone.
  static QByteArray document(const QString& url, const QString& key, const QString& pins,
                             const QString& website = QStringLiteral("https://www.example.com"),
                             const QString& speedTest = QStringLiteral(R"("speedTestUrl": "https://speed.example.com",)"
                                                                       R"( "resolverAddress": "192.0.2.53")")) {
    return QStringLiteral(R"({"apiBaseUrl": "%1", "signingKey": "%2", "certificatePins": %3, "websiteUrl": "%4", %5})")
        .arg(url, key, pins, website, speedTest)
        .toUtf8();
  }

  QTemporaryDir dir_;
};

TEST_F(ConfigFileTest, ReadsAValidFile) {
  const QString path =
      write(document(QStringLiteral("https://127.0.0.1:8443/api/v1"), kKey, QStringLiteral("[\"%1\"]").arg(kPin)));
  const DeploymentConfig config = loadConfigFile(path);
  EXPECT_EQ(config.app.apiBaseUrl, "https://127.0.0.1:8443/api/v1");
  EXPECT_EQ(config.app.signingKey, kKey);
  EXPECT_EQ(config.app.certificatePins, QStringList{kPin});
  // The version comes from the program's own constant and not from the document, so this
  // expectation changes with AppConfig::kAppVersion.
  EXPECT_EQ(config.app.appVersion, "1.0.1");
  EXPECT_EQ(config.app.websiteUrl, "https://www.example.com");
  EXPECT_EQ(config.app.speedTestUrl, "https://speed.example.com");
  EXPECT_EQ(config.app.resolverAddress, "192.0.2.53");
  EXPECT_TRUE(config.app.extraCaCertificates.isEmpty());
}

TEST_F(ConfigFileTest, PinsAreOptional) {
  // Written by hand because the template always includes a certificatePins member.
  const QString path = write(QStringLiteral(R"({"apiBaseUrl": "https://api.example.com/api/v1", "signingKey": "%1",)"
                                                R"( "websiteUrl": "https://www.example.com", "speedTestUrl": "https://speed.example.com",)"
                                                R"( "resolverAddress": "192.0.2.53"})")
                                 .arg(kKey)
                                 .toUtf8());
  EXPECT_TRUE(loadConfigFile(path).app.certificatePins.isEmpty());
}

TEST_F(ConfigFileTest, MissingFileNamesThePath) {
  // errorFor makes both checks itself, that the load throws and that the text names the path, so
  // its result is not needed.
  errorFor(dir_.filePath(QStringLiteral("absent.json")));
}

TEST_F(ConfigFileTest, InvalidJsonIsRefused) {
  // The first document breaks off inside an object and does not parse; the second is valid JSON
  // but an array, which only the object test refuses.
  errorFor(write("{\"apiBaseUrl\": "));
  errorFor(write("[1, 2]"));
}

TEST_F(ConfigFileTest, BadSigningKeysAreRefused) {
  const QString url = QStringLiteral("https://api.example.com/api/v1");
  // One digit too few, one too many, the right length in upper case, and the first letter past the
  // hexadecimal range.
  for (const QString& key : {QString(127, QLatin1Char('a')), QString(129, QLatin1Char('a')),
                             QString(128, QLatin1Char('A')), QString(128, QLatin1Char('g'))}) {
    EXPECT_NE(errorFor(write(document(url, key, QStringLiteral("[]")))).find("signingKey"), std::string::npos);
  }
  // With a valid apiBaseUrl the loader gets as far as signingKey, which is missing here.
  EXPECT_NE(errorFor(write(QStringLiteral(R"({"apiBaseUrl": "%1"})").arg(url).toUtf8())).find("signingKey"),
            std::string::npos);
}

TEST_F(ConfigFileTest, BadPinsAreRefused) {
  const QString url = QStringLiteral("https://api.example.com/api/v1");
  // A bare text instead of a list, a pin of 63 digits, one of 64 upper-case letters, and a number
  // in the list. Digits have no case, so they are replaced by "F" to get an upper-case pin.
  for (const QString& pins : {QStringLiteral("\"%1\"").arg(kPin), QStringLiteral("[\"%1\"]").arg(kPin.left(63)),
                              QStringLiteral("[\"%1\"]").arg(kPin.toUpper().replace('0', 'F')),
                              QStringLiteral("[42]")}) {
    // The loader has two messages here, one with "certificatePins" and one with "certificate pin";
    // this fragment is in both.
    EXPECT_NE(errorFor(write(document(url, kKey, pins))).find("ertificate"), std::string::npos)
        << pins.toStdString();
  }
}

TEST_F(ConfigFileTest, OnlyHttpsUrlsAreAccepted) {
  // A wrong scheme, no scheme, and no host.
  for (const QString& url : {QStringLiteral("http://api.example.com/api/v1"), QStringLiteral("api.example.com"),
                             QStringLiteral("https:///api/v1")}) {
    EXPECT_NE(errorFor(write(document(url, kKey, QStringLiteral("[]")))).find("apiBaseUrl"), std::string::npos)
        << url.toStdString();
  }
}

TEST_F(ConfigFileTest, TheWebSiteMustBeAnHttpsUrl) {
  const QString api = QStringLiteral("https://api.example.com/api/v1");
  // The last entry puts an empty text into the document, which passes as a text but not as a URL.
  for (const QString& website : {QStringLiteral("http://www.example.com"), QStringLiteral("www.example.com"),
                                 QStringLiteral("file:///etc/passwd"), QString()}) {
    EXPECT_NE(errorFor(write(document(api, kKey, QStringLiteral("[]"), website))).find("websiteUrl"),
              std::string::npos)
        << website.toStdString();
  }
  EXPECT_NE(errorFor(write(QStringLiteral(R"({"apiBaseUrl": "%1", "signingKey": "%2"})").arg(api, kKey).toUtf8()))
                .find("websiteUrl"),
            std::string::npos);
}

TEST_F(ConfigFileTest, TheSpeedTestNeedsAnHttpsServiceAndAnAddress) {
  const QString api = QStringLiteral("https://api.example.com/api/v1");
  const QString web = QStringLiteral("https://www.example.com");
  // Each case replaces the template's last members and names the key the error must mention. An
  // absent member, a wrong scheme, a host name in place of an address and a number are covered.
  const struct {
    QString members;
    const char* named;
  } cases[] = {
      {QStringLiteral(R"("resolverAddress": "192.0.2.53")"), "speedTestUrl"},
      {QStringLiteral(R"("speedTestUrl": "http://speed.example.com", "resolverAddress": "192.0.2.53")"),
       "speedTestUrl"},
      {QStringLiteral(R"("speedTestUrl": "https://speed.example.com")"), "resolverAddress"},
      {QStringLiteral(R"("speedTestUrl": "https://speed.example.com", "resolverAddress": "dns.example.com")"),
       "resolverAddress"},
      {QStringLiteral(R"("speedTestUrl": "https://speed.example.com", "resolverAddress": 53)"), "resolverAddress"},
  };
  for (const auto& each : cases) {
    EXPECT_NE(errorFor(write(document(api, kKey, QStringLiteral("[]"), web, each.members))).find(each.named),
              std::string::npos)
        << each.members.toStdString();
  }
  // An IPv6 literal is accepted and kept as written.
  const QString v6 = QStringLiteral(R"("speedTestUrl": "https://speed.example.com", "resolverAddress": "2001:db8::53")");
  EXPECT_EQ(loadConfigFile(write(document(api, kKey, QStringLiteral("[]"), web, v6))).app.resolverAddress,
            "2001:db8::53");
}

TEST_F(ConfigFileTest, ExtraCertificatesComeFromAPemFile) {
  const QString api = QStringLiteral("https://api.example.com/api/v1");
  const QString web = QStringLiteral("https://www.example.com");
  const QString speed = QStringLiteral(R"("speedTestUrl": "https://speed.example.com", "resolverAddress": "192.0.2.53")");
  const QString pem = dir_.filePath(QStringLiteral("ca.pem"));
  QFile file(pem);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(kTestCertificatePem);
  // Closing flushes the certificate to disk before the loader reads it.
  file.close();
  const auto withFile = [&](const QString& path) {
    // The extra member brings its own leading comma, since the speed test members end without one.
    return document(api, kKey, QStringLiteral("[]"), web, speed + QStringLiteral(R"(, "caCertificatesFile": "%1")").arg(path));
  };
  const QList<QSslCertificate> read = loadConfigFile(write(withFile(pem))).app.extraCaCertificates;
  ASSERT_EQ(read.size(), 1);
  EXPECT_EQ(read.first(), QSslCertificate(kTestCertificatePem));

  EXPECT_NE(errorFor(write(withFile(dir_.filePath(QStringLiteral("absent.pem"))))).find("caCertificatesFile"),
            std::string::npos);
  // This names the configuration file itself, which exists and can be read but holds no PEM block,
  // unlike the absent file above.
  EXPECT_NE(errorFor(write(withFile(dir_.filePath(QStringLiteral("config.json"))))).find("caCertificatesFile"),
            std::string::npos);
}

}  // namespace
}  // namespace morvane
