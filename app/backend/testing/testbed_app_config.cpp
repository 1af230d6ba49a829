#include "app/backend/testing/testbed_app_config.h"

namespace morvane {

AppConfigValues testbedAppConfig(const testbed::TestbedBackend& backend) {
  AppConfigValues values;
  values.apiBaseUrl = QString::fromStdString(backend.baseUrl());
  values.appVersion = QString::fromLatin1(AppConfig::kAppVersion);
  values.signingKey = QString::fromStdString(backend.signingKey());
  values.certificatePins = {QString::fromStdString(backend.certificatePin())};
  values.websiteUrl = QStringLiteral("https://127.0.0.1:%1").arg(backend.port());
  return values;
}

void useTestbedConfig(const testbed::TestbedBackend& backend) {
  AppConfig::resetForTesting();
  AppConfig::set(testbedAppConfig(backend));
}

}  // namespace morvane
