/*
 * Runs one table of choices and system languages through resolveAppLocale() and checks the
 * language that comes out.
 */
#include "app/theme/locale_resolution.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

struct ResolutionCase {
  const char* name;
  std::optional<QLocale> chosen;
  QStringList system;
  QLocale::Language shown;
};

// With it-IT, fr-CH and de the answer is French: Italian is skipped as the app lacks it, and
// French stands before German. A chosen Italian gives English even on a German system, since a
// choice shuts the system's languages out.
TEST(LocaleResolutionTest, TheChoiceElseTheFirstSystemLanguageTheAppHasElseEnglish) {
  const ResolutionCase cases[] = {
      {"german system", std::nullopt, {"de-DE", "en-US"}, QLocale::German},
      {"region aside", std::nullopt, {"pt-PT"}, QLocale::Portuguese},
      {"script aside", std::nullopt, {"zh-Hant-TW"}, QLocale::Chinese},
      {"first the app has", std::nullopt, {"it-IT", "fr-CH", "de"}, QLocale::French},
      {"none the app has", std::nullopt, {"it-IT", "nl"}, QLocale::English},
      {"no system languages", std::nullopt, {}, QLocale::English},
      {"choice wins", QLocale(QLocale::Arabic), {"de-DE"}, QLocale::Arabic},
      {"chosen region aside", QLocale(QLocale::Spanish, QLocale::Mexico), {"de"}, QLocale::Spanish},
      {"choice the app lacks", QLocale(QLocale::Italian), {"de"}, QLocale::English},
  };
  for (const auto& [name, chosen, system, shown] : cases) {
    SCOPED_TRACE(name);
    const QLocale resolved = resolveAppLocale(chosen, system);
    EXPECT_EQ(resolved.language(), shown);
    // Always one of the nine as they are declared: by language alone.
    EXPECT_EQ(resolved, QLocale(shown));
  }
}

}  // namespace
}  // namespace morvane
