/*
 * Picks the app language by walking the wanted locales in order and comparing languages only, with
 * English as the last resort.
 */
#include "app/theme/locale_resolution.h"

#include "app/l10n/app_l10n.h"

namespace morvane {

QLocale resolveAppLocale(const std::optional<QLocale>& chosen, const QStringList& systemLanguages) {
  QList<QLocale> preferred;
  if (chosen) {
    preferred.append(*chosen);
  } else {
    for (const QString& name : systemLanguages) preferred.append(QLocale(name));
  }
  const QList<QLocale> supported = AppL10n::supportedLocales();
  // The user's order is the outer loop, so it decides and not the order of supportedLocales().
  for (const QLocale& locale : preferred) {
    for (const QLocale& language : supported) {
      if (language.language() == locale.language()) return language;
    }
  }
  return QLocale(QLocale::English);
}

}  // namespace morvane
