#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace morvane {

struct AppConfigValues {
  QString apiBaseUrl;
  QString appVersion;
  // Keys the request signatures; must equal the backend's.
  QString signingKey;
  // Lower-case hexadecimal SHA-256 digests of accepted server certificates.
  QStringList certificatePins;
  // The service's web site (https), home of the legal pages.
  QString websiteUrl;
  // The speed-test service (https) and the resolver whose connect time the
  // speed test takes as its ping (an IP address).
  QString speedTestUrl;
  QString resolverAddress;
  // Certificates trusted beside the system's for the speed-test service
  // (a testbed's own); verification itself stays as strict.
  QList<QSslCertificate> extraCaCertificates;
};

// The process-wide configuration: set exactly once at start, read-only after.
// Reading it unset or setting it twice is a programming error and throws.
class AppConfig {
 public:
  static constexpr const char* kAppVersion = "1.0.1";

  static void set(AppConfigValues values);
  static const AppConfigValues& values();
  static bool isSet();

  static const QString& apiBaseUrl() { return values().apiBaseUrl; }
  static const QString& appVersion() { return values().appVersion; }
  static const QString& signingKey() { return values().signingKey; }
  static const QStringList& certificatePins() { return values().certificatePins; }
  static const QString& websiteUrl() { return values().websiteUrl; }
  static const QString& speedTestUrl() { return values().speedTestUrl; }
  static const QString& resolverAddress() { return values().resolverAddress; }
  static const QList<QSslCertificate>& extraCaCertificates() { return values().extraCaCertificates; }

  // Tests that set the configuration start from an unset one.
  static void resetForTesting();
};

class AppConfigError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace morvane
