#pragma once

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

  // Tests that set the configuration start from an unset one.
  static void resetForTesting();
};

class AppConfigError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace morvane
