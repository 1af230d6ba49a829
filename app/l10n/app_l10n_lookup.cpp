/*
 * Maps a locale to a new text object through one table of language codes and maker functions. The
 * same table yields the list of supported locales, so what is listed and what can be looked up
 * stay in step.
 */
#include "app/l10n/app_l10n_lookup.h"

#include <QStringView>
#include <stdexcept>

#include "app/l10n/app_l10n_tables.h"

namespace morvane {
namespace {

template <class Texts>
std::unique_ptr<AppL10n> make() {
  return std::make_unique<Texts>();
}

struct Language {
  QStringView code;
  // A plain function pointer, so that the table can be constexpr.
  std::unique_ptr<AppL10n> (*make)();
};

// The order here is the order supportedLocales() returns.
constexpr Language kLanguages[] = {
    {u"ar", make<AppL10nAr>}, {u"de", make<AppL10nDe>}, {u"en", make<AppL10nEn>},
    {u"es", make<AppL10nEs>}, {u"fr", make<AppL10nFr>}, {u"hi", make<AppL10nHi>},
    {u"pt", make<AppL10nPt>}, {u"ru", make<AppL10nRu>}, {u"zh", make<AppL10nZh>},
};

}  // namespace

QList<QLocale> AppL10n::supportedLocales() {
  QList<QLocale> locales;
  for (const Language& language : kLanguages) locales.append(QLocale(language.code.toString()));
  return locales;
}

std::unique_ptr<AppL10n> lookupAppL10n(const QLocale& locale) {
  // Reduces the locale to its language first: "zh-Hant-TW" becomes "zh" and matches the last row.
  const QString code = QLocale::languageToCode(locale.language());
  for (const Language& language : kLanguages) {
    if (code == language.code) return language.make();
  }
  throw std::invalid_argument(
      QStringLiteral("AppL10n.delegate failed to load unsupported locale \"%1\". This is likely an issue with the "
                     "localizations generation tool. Please report it with a reproducible example and the "
                     "configuration of the translation generator that was used.")
          .arg(locale.bcp47Name())
          .toStdString());
}

}  // namespace morvane
