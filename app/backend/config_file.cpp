/*
 * Turns the deployment's JSON file into a DeploymentConfig, checking the values on the way.
 * loadConfigFile takes the keys in a fixed order and stops at the first bad one through fail,
 * which throws with the path in its text, so a caller gets a complete configuration or none. Keys
 * it does not look up are ignored.
 */
#include "app/backend/config_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>
#include <nlohmann/json.hpp>

namespace morvane {
namespace {

[[noreturn]] void fail(const QString& path, const QString& reason) {
  throw ConfigFileError(QStringLiteral("Configuration file %1: %2").arg(path, reason).toStdString());
}

QString requiredText(const nlohmann::json& document, const char* key, const QString& path) {
  const auto found = document.find(key);
  if (found == document.end() || !found->is_string()) {
    fail(path, QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key)));
  }
  return QString::fromStdString(found->get<std::string>());
}

QString requiredHttpsUrl(const nlohmann::json& document, const char* key, const QString& path) {
  const QString text = requiredText(document, key, path);
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
    fail(path, QStringLiteral("\"%1\" must be an https URL").arg(QLatin1String(key)));
  }
  return text;
}

bool isLowerHex(const QString& text, qsizetype length) {
  // The anchors cover the whole text; "$" would also match before a final line break. The star
  // accepts any count, so the size test alone enforces the length.
  static const QRegularExpression hex(QStringLiteral("\\A[0-9a-f]*\\z"));
  return text.size() == length && hex.match(text).hasMatch();
}

}  // namespace

QString configFilePath() {
  const QString fromEnvironment = qEnvironmentVariable("MORVANE_CONFIG");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/config.json"));
}

DeploymentConfig loadConfigFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) fail(path, file.errorString());
  const QByteArray bytes = file.readAll();
  // The last argument turns parser exceptions off: a syntax error gives a discarded value, which
  // is then reported as a ConfigFileError like other faults.
  const auto document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) fail(path, QStringLiteral("not a JSON object"));

  DeploymentConfig config;
  AppConfigValues& app = config.app;
  app.appVersion = QString::fromLatin1(AppConfig::kAppVersion);

  app.apiBaseUrl = requiredHttpsUrl(document, "apiBaseUrl", path);

  app.signingKey = requiredText(document, "signingKey", path);
  if (!isLowerHex(app.signingKey, 128)) {
    fail(path, QStringLiteral("\"signingKey\" must be 128 lower-case hexadecimal characters"));
  }

  // A missing key leaves the list empty, which means no pinning; a null value is present but not
  // an array, so it is refused.
  if (const auto pins = document.find("certificatePins"); pins != document.end()) {
    if (!pins->is_array()) fail(path, QStringLiteral("\"certificatePins\" must be a list of texts"));
    for (const auto& pin : *pins) {
      // An entry that is not a text becomes an empty string and fails the length check, so 42 gets
      // the same error as a short pin.
      const QString text = pin.is_string() ? QString::fromStdString(pin.get<std::string>()) : QString();
      if (!isLowerHex(text, 64)) {
        fail(path, QStringLiteral("each certificate pin must be 64 lower-case hexadecimal characters"));
      }
      app.certificatePins.append(text);
    }
  }
  app.websiteUrl = requiredHttpsUrl(document, "websiteUrl", path);
  app.speedTestUrl = requiredHttpsUrl(document, "speedTestUrl", path);
  app.resolverAddress = requiredText(document, "resolverAddress", path);
  // QHostAddress parses literal addresses and looks up no names, so "dns.example.com" gives a null
  // address.
  if (QHostAddress(app.resolverAddress).isNull()) {
    fail(path, QStringLiteral("\"resolverAddress\" must be an IP address"));
  }
  if (const auto file = document.find("caCertificatesFile"); file != document.end()) {
    if (!file->is_string()) fail(path, QStringLiteral("\"caCertificatesFile\" must be a text"));
    const QString certificates = QString::fromStdString(file->get<std::string>());
    // FixedString takes the path literally, so "*" or brackets in it are not a pattern. An
    // unreadable file and one without certificates both give an empty list, hence the single
    // message.
    app.extraCaCertificates = QSslCertificate::fromPath(certificates, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    if (app.extraCaCertificates.isEmpty()) {
      fail(path, QStringLiteral("\"caCertificatesFile\" holds no PEM certificate: %1").arg(certificates));
    }
  }
  return config;
}

}  // namespace morvane
