/*
 * Checks how a locale is matched to a set of texts, both through the delegate and through
 * lookupAppL10n beneath it. The dynamic type of the returned object shows which table was chosen,
 * so these tests read hardly any texts. Unsupported locales are tried on both paths, and the
 * message of the exception is compared in full.
 */
#include "app/l10n/app_l10n_delegate.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "app/l10n/app_l10n_lookup.h"
#include "app/l10n/app_l10n_tables.h"

namespace morvane {
namespace {

TEST(AppL10nDelegateTest, SupportsALocaleByItsLanguageAlone) {
  // QLocale("C") has a language value of its own, so it is refused like Italian or Japanese and
  // does not fall back to English.
  const std::pair<const char*, bool> cases[] = {
      {"ar", true},    {"ar-MA", true}, {"de", true},         {"de-CH", true}, {"en", true},
      {"en-GB", true}, {"es-MX", true}, {"fr-CA", true},      {"hi", true},    {"pt-BR", true},
      {"pt-PT", true}, {"ru", true},    {"zh-Hant-TW", true}, {"zh-TW", true}, {"it", false},
      {"ja", false},   {"he", false},   {"uk", false},        {"C", false},
  };
  for (const auto& [name, supported] : cases) {
    EXPECT_EQ(AppL10n::delegate().isSupported(QLocale(QString::fromLatin1(name))), supported) << name;
  }
}

TEST(AppL10nDelegateTest, SupportedLocalesAreTheNineLanguagesInOrder) {
  QStringList codes;
  // Turning the locales back into codes makes the comparison cover their order as well as their
  // languages.
  for (const QLocale& locale : AppL10n::supportedLocales()) codes.append(QLocale::languageToCode(locale.language()));
  EXPECT_EQ(codes, (QStringList{"ar", "de", "en", "es", "fr", "hi", "pt", "ru", "zh"}));
}

// Region and script never choose another table: Portuguese is Brazilian and
// Chinese simplified for everyone.
TEST(AppL10nDelegateTest, LooksUpTheLanguageCodeOnly) {
  struct Case {
    const char* locale;
    // A reference, because std::type_info cannot be copied; typeid objects live until the program
    // ends.
    const std::type_info& language;
  };
  const Case cases[] = {
      {"ar-EG", typeid(AppL10nAr)},      {"de-AT", typeid(AppL10nDe)}, {"en-GB", typeid(AppL10nEn)},
      {"en-US", typeid(AppL10nEn)},      {"es-AR", typeid(AppL10nEs)}, {"fr-BE", typeid(AppL10nFr)},
      {"hi-IN", typeid(AppL10nHi)},      {"pt-PT", typeid(AppL10nPt)}, {"pt-BR", typeid(AppL10nPt)},
      {"ru-KZ", typeid(AppL10nRu)},      {"zh-TW", typeid(AppL10nZh)}, {"zh-Hant-TW", typeid(AppL10nZh)},
      {"zh-Hans-CN", typeid(AppL10nZh)},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<AppL10n> texts = lookupAppL10n(QLocale(QString::fromLatin1(c.locale)));
    // typeid gives the dynamic type only for an expression of a polymorphic class. Applied to the
    // pointer itself it would name the unique_ptr type for each case.
    const AppL10n& found = *texts;
    EXPECT_EQ(typeid(found), c.language) << c.locale;
  }
}

TEST(AppL10nDelegateTest, PortugalAndTaiwanSeeTheBrazilianAndSimplifiedTexts) {
  EXPECT_EQ(lookupAppL10n(QLocale(QStringLiteral("pt-PT")))->signUp(), QStringLiteral("Cadastre-se"));
  EXPECT_EQ(lookupAppL10n(QLocale(QStringLiteral("zh-TW")))->settings(), QString::fromUtf8("设置"));
}

TEST(AppL10nDelegateTest, EveryLookupMakesANewObject) {
  const QLocale german(QStringLiteral("de"));
  // Both temporaries live until the comparison is done, so the second object cannot reuse the
  // first one's address.
  EXPECT_NE(lookupAppL10n(german), lookupAppL10n(german));
}

TEST(AppL10nDelegateTest, AnUnsupportedLocaleFailsWithItsNameInTheMessage) {
  // The second column is QLocale's bcp47Name(), which leaves out a region that is the language's
  // default: "ja-JP" shrinks to "ja", while "sv-FI" keeps its region because Sweden is the default
  // for Swedish.
  const std::pair<const char*, const char*> cases[] = {{"it", "it"}, {"ja-JP", "ja"}, {"sv-FI", "sv-FI"}};
  for (const auto& [name, shown] : cases) {
    try {
      lookupAppL10n(QLocale(QString::fromLatin1(name)));
      ADD_FAILURE() << name << " loaded";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string("AppL10n.delegate failed to load unsupported locale \"") + shown +
                    "\". This is likely an issue with the localizations generation tool. Please report it with a "
                    "reproducible example and the configuration of the translation generator that was used.");
    }
  }
}

TEST(AppL10nDelegateTest, LoadGivesTheLookedUpTextsAtOnce) {
  const QFuture<std::shared_ptr<const AppL10n>> loaded = AppL10n::delegate().load(QLocale(QStringLiteral("fr-CA")));
  // Checked before result(), which would otherwise wait for an unfinished future and hide that the
  // load was not immediate.
  ASSERT_TRUE(loaded.isFinished());
  const std::shared_ptr<const AppL10n> texts = loaded.result();
  const AppL10n& found = *texts;
  EXPECT_EQ(typeid(found), typeid(AppL10nFr));
}

TEST(AppL10nDelegateTest, LoadOfAnUnsupportedLocaleFails) {
  EXPECT_THROW(AppL10n::delegate().load(QLocale(QStringLiteral("it"))), std::invalid_argument);
}

TEST(AppL10nDelegateTest, NeverReloads) { EXPECT_FALSE(AppL10n::delegate().shouldReload(AppL10n::delegate())); }

}  // namespace
}  // namespace morvane
