/*
 * Gives the settings screen its actions as callables, along with the VPN service. That service is
 * looked up once, while the parts are built; the API client is looked up later, when a consent is
 * reported or the export page is built. The small coroutines own their arguments, so a request can
 * outlast the call that began it.
 */
#include "app/shell/settings_screen_parts.h"

#include <QPointer>

#include "app/account/data_export_request.h"
#include "app/account/export_data_screen.h"
#include "app/auth/legal_pages.h"
#include "app/backend/api_client.h"
#include "app/connection/vpn_platform_service.h"
#include "app/privacy/consent.h"
#include "app/privacy/crash_consent.h"
#include "app/shell/feature_flags.h"
#include "app/shell/service_locator.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

QCoro::Task<bool> reportConsent(QString consentType, bool granted) {
  co_return co_await postConsent(*serviceLocator().get<ApiClient>(), std::move(consentType), granted);
}

QCoro::Task<> applyExplicitCrashConsent(bool enabled) { co_await applyCrashConsent(enabled); }

// Holding the shared pointer by value keeps the client alive in the coroutine frame until the
// request ends.
QCoro::Task<nlohmann::ordered_json> fetchDataExport(std::shared_ptr<ApiClient> api) {
  co_return co_await requestDataExport(*api);
}

// A page of its own over the settings, without a location of its own.
void openDataExport(const QPointer<toolkit::ui::Router>& router) {
  // The guarded pointer turns null once the router is destroyed, and a late call then does
  // nothing.
  if (!router) return;
  router->navigator().push(std::make_unique<toolkit::ui::Route>(
      router->location(), [router](toolkit::ui::Route&) -> std::unique_ptr<QWidget> {
        return std::make_unique<ExportDataScreen>(
            [api = serviceLocator().get<ApiClient>()] { return fetchDataExport(api); }, *router);
      }));
}

}  // namespace

SettingsScreenParts settingsScreenParts(toolkit::ui::Router& router) {
  SettingsScreenParts parts;
  parts.isFeatureEnabled = isFeatureEnabled;
  parts.vpn = serviceLocator().get<VpnPlatformService>();
  parts.crashConsent = {.apply = applyExplicitCrashConsent, .report = reportConsent};
  parts.openPrivacyPolicy = openPrivacyPolicy;
  parts.openTermsOfUse = openTermsOfUse;
  parts.openDataExport = [router = QPointer<toolkit::ui::Router>(&router)] { openDataExport(router); };
  return parts;
}

}  // namespace morvane
