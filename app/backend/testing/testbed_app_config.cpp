#include "app/backend/testing/testbed_app_config.h"

#include <QSslCertificate>

namespace morvane {

AppConfigValues testbedAppConfig(const testbed::TestbedBackend& backend) {
  AppConfigValues values;
  values.apiBaseUrl = QString::fromStdString(backend.baseUrl());
  values.appVersion = QString::fromLatin1(AppConfig::kAppVersion);
  values.signingKey = QString::fromStdString(backend.signingKey());
  values.certificatePins = {QString::fromStdString(backend.certificatePin())};
  values.websiteUrl = QStringLiteral("https://127.0.0.1:%1").arg(backend.port());
  values.speedTestUrl = values.websiteUrl;
  // Nothing listens on 443 here unless a test puts its resolver there.
  values.resolverAddress = QStringLiteral("127.0.0.1");
  // The testbed's certificate joins the system's trusted ones for the speed
  // test; host names and chains are still checked.
  values.extraCaCertificates = QSslCertificate::fromPath(QString::fromStdString(backend.certificateFile()));
  return values;
}

void useTestbedConfig(const testbed::TestbedBackend& backend) {
  AppConfig::resetForTesting();
  AppConfig::set(testbedAppConfig(backend));
}

}  // namespace morvane
