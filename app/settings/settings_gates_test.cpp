/*
 * Checks how combinations of feature flags map to the settings rows, and that the app choice also
 * depends on the switch. The language list and the canonical form of language codes are tested
 * here as well.
 */
#include "app/settings/settings_gates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/settings/language_option.h"

namespace morvane {
namespace {

// The flags named in off are off and all others on. The expected values are positional, in the
// order SettingsGates declares its fields: kill switch, split tunnelling, section, restart,
// network switches, always-on.
struct GateCase {
  const char* name;
  std::set<std::string> off;
  SettingsGates expected;
};

TEST(SettingsGatesTest, EachRowFollowsItsFlags) {
  const GateCase cases[] = {
      {"all on", {}, {true, true, true, true, true, true}},
      {"no kill switch, no split tunnelling", {"killSwitch", "splitTunneling"}, {false, false, true, true, true, true}},
      {"no boot, no network change",
       {"autoConnectOnBoot", "autoConnectOnNetworkChange"},
       {true, true, false, false, true, false}},
      {"network change alone", {"autoConnectOnBoot", "smartAutoConnect"}, {true, true, true, false, true, true}},
      {"boot alone", {"autoConnectOnNetworkChange", "smartAutoConnect"}, {true, true, true, true, false, true}},
      {"smart alone", {"autoConnectOnBoot", "autoConnectOnNetworkChange"}, {true, true, false, false, true, false}},
      {"none", {"autoConnectOnBoot", "autoConnectOnNetworkChange", "smartAutoConnect", "killSwitch", "splitTunneling"},
       {false, false, false, false, false, false}},
  };
  // The "smart alone" case is the one to watch when changing the rules: the network switches are
  // true although the section that holds them is false.
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SettingsGates gates =
        SettingsGates::read([&](std::string_view name) { return !c.off.contains(std::string(name)); });
    EXPECT_EQ(gates, c.expected);
  }
}

TEST(SettingsGatesTest, TheAppChoiceNeedsTheFlagAndTheSwitch) {
  const SettingsGates on = SettingsGates::read([](std::string_view) { return true; });
  EXPECT_TRUE(on.showsAppChoice(true));
  EXPECT_FALSE(on.showsAppChoice(false));
  // With the flag off, even a switch that is on must not bring the app choice back.
  const SettingsGates off = SettingsGates::read([](std::string_view name) { return name != "splitTunneling"; });
  EXPECT_FALSE(off.showsAppChoice(true));
}

TEST(LanguageOptionTest, TheSheetListsNineLanguagesInItsOrder) {
  QStringList codes;
  for (const LanguageOption& option : languageOptions()) codes << option.code;
  // Compares the whole list, so a change of order fails as much as a missing language. The indexes
  // below rest on it: 6 is Arabic and 8 is Chinese.
  EXPECT_EQ(codes, (QStringList{"en", "es", "fr", "de", "pt", "ru", "ar", "hi", "zh"}));
  EXPECT_EQ(languageOptions()[6], (LanguageOption{"ar", "Arabic", QStringLiteral("العربية")}));
  EXPECT_EQ(languageOptions()[8].nativeName, QStringLiteral("中文"));
}

struct CodeCase {
  const char* locale;
  const char* code;
};

TEST(LanguageOptionTest, TheCurrentCodeIsInCanonicalFormWithoutCountryOrScript) {
  // The first three are old codes with a newer form, such as iw for he. The rest drop what follows
  // the language, with an underscore or a hyphen: zh_Hant_TW becomes zh and pt-BR becomes pt.
  for (const CodeCase& c : {CodeCase{"iw", "he"}, CodeCase{"in", "id"}, CodeCase{"ji", "yi"}, CodeCase{"ar_EG", "ar"},
                            CodeCase{"zh_Hant_TW", "zh"}, CodeCase{"pt-BR", "pt"}, CodeCase{"de", "de"}}) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(canonicalLanguageCode(QLocale(QString::fromLatin1(c.locale))), QString::fromLatin1(c.code));
  }
}

}  // namespace
}  // namespace morvane
