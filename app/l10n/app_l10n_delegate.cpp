/*
 * Tests support by comparing languages with AppL10n::supportedLocales(), and loads by wrapping
 * what lookupAppL10n returns in a future that is already finished.
 */
#include "app/l10n/app_l10n_delegate.h"

#include "app/l10n/app_l10n_lookup.h"

namespace morvane {

const AppL10nDelegate& AppL10n::delegate() {
  static const AppL10nDelegate delegate{};
  return delegate;
}

bool AppL10nDelegate::isSupported(const QLocale& locale) const {
  for (const QLocale& supported : AppL10n::supportedLocales()) {
    if (supported.language() == locale.language()) return true;
  }
  return false;
}

QFuture<std::shared_ptr<const AppL10n>> AppL10nDelegate::load(const QLocale& locale) const {
  // The lookup runs before the future is made, so its exception reaches the caller directly.
  return QtFuture::makeReadyFuture(std::shared_ptr<const AppL10n>(lookupAppL10n(locale)));
}

bool AppL10nDelegate::shouldReload(const AppL10nDelegate&) const { return false; }

}  // namespace morvane
