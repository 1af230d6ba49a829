/*
 * Checks ToolkitL10n::of from two sides: a table of keys is walked in nine languages to find empty
 * or untranslated texts, and a table of locales shows which language's texts are chosen.
 */
#include "toolkit/ui/l10n/toolkit_l10n.h"

#include <gtest/gtest.h>

#include "toolkit/testing/print_qstring.h"
#include "toolkit/ui/l10n/toolkit_l10n_keys.h"

namespace toolkit::ui {
namespace {

// A language added to ToolkitL10n::of is covered by the first test only once it is listed here.
const QLocale::Language kLanguages[] = {QLocale::Arabic,  QLocale::German,     QLocale::English,
                                        QLocale::Spanish, QLocale::French,     QLocale::Hindi,
                                        QLocale::Portuguese, QLocale::Russian, QLocale::Chinese};

TEST(ToolkitL10nTest, EveryTextIsThereInEachOfTheNineLanguagesAndOnlyEnglishIsEnglish) {
  const auto english = ToolkitL10n::of(QLocale(QLocale::English));
  for (const QLocale::Language language : kLanguages) {
    SCOPED_TRACE(QLocale::languageToString(language).toStdString());
    const auto texts = ToolkitL10n::of(QLocale(language));
    for (const ToolkitL10nKey& key : kToolkitL10nKeys) {
      // key.text points to a virtual accessor, so the call reaches the class of the language under
      // test.
      const QString text = (*texts.*key.text)();
      EXPECT_FALSE(text.trimmed().isEmpty()) << key.name;
      if (language != QLocale::English) {
        // Equality with English counts as untranslated, so a word that is rightly the same in both
        // languages would fail here too.
        EXPECT_NE(text, (*english.*key.text)()) << key.name;
      }
    }
  }
}

struct LookupCase {
  const char* locale;
  const char* showPassword;
};

TEST(ToolkitL10nTest, TheLanguageAloneChoosesTheTextsAndAnotherOneGetsEnglish) {
  // The first four have a region that must not matter; it_IT has no texts of its own and must fall
  // back to English.
  const LookupCase cases[] = {
      {"de_CH", "Passwort anzeigen"}, {"pt_PT", "Mostrar senha"}, {"zh_TW", "显示密码"},
      {"ar_EG", "إظهار كلمة المرور"}, {"it_IT", "Show password"}, {"en_GB", "Show password"},
  };
  for (const LookupCase& c : cases) {
    EXPECT_EQ(ToolkitL10n::of(QLocale(QString::fromLatin1(c.locale)))->showPassword(), QString::fromUtf8(c.showPassword))
        << c.locale;
  }
}

}  // namespace
}  // namespace toolkit::ui
