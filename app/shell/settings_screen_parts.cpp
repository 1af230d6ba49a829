#include "app/shell/settings_screen_parts.h"

#include "app/backend/api_client.h"
#include "app/connection/vpn_platform_service.h"
#include "app/shell/crash_reporting.h"
#include "app/shell/feature_flags.h"
#include "app/shell/needs_consent.h"
#include "app/shell/service_locator.h"

namespace morvane {
namespace {

// One POST /users/me/consents; any failure gives false.
QCoro::Task<bool> reportConsent(QString consentType, bool granted) {
  try {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["consentType"] = consentType.toStdString();
    body["granted"] = granted;
    body["version"] = std::string(kCurrentConsentVersion);
    const auto client = serviceLocator().get<ApiClient>();
    co_await client->post(QStringLiteral("/users/me/consents"), std::move(body));
    co_return true;
  } catch (...) {
    co_return false;
  }
}

QCoro::Task<> applyExplicitCrashConsent(bool enabled) { co_await applyCrashConsent(enabled); }

}  // namespace

SettingsScreenParts settingsScreenParts() {
  SettingsScreenParts parts;
  parts.isFeatureEnabled = isFeatureEnabled;
  parts.vpn = serviceLocator().get<VpnPlatformService>();
  parts.crashConsent = {.apply = applyExplicitCrashConsent, .report = reportConsent};
  return parts;
}

}  // namespace morvane
