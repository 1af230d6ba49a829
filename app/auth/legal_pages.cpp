/*
 * Builds the addresses of the legal pages from the configured site and starts the browser without
 * waiting.
 */
#include "app/auth/legal_pages.h"

#include "app/backend/app_config.h"
#include "app/shell/state/spawn_detached.h"
#include "toolkit/plugins/url_launcher.h"

namespace morvane {
namespace {

QCoro::Task<> open(QUrl url) { co_await toolkit::urlLauncher().launch(std::move(url)); }

}  // namespace

QUrl websitePage(const QString& path) {
  // The page paths begin with a slash, so even a site ending in two slashes yields just one.
  QString site = AppConfig::websiteUrl();
  while (site.endsWith(QLatin1Char('/'))) site.chop(1);
  return QUrl(site + path);
}

void openTermsOfUse() { spawnDetached(open(websitePage(QString::fromLatin1(kTermsOfUsePath)))); }

void openPrivacyPolicy() { spawnDetached(open(websitePage(QString::fromLatin1(kPrivacyPolicyPath)))); }

}  // namespace morvane
