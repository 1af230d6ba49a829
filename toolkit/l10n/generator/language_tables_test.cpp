/*
 * Tests buildLanguageTables on files built in memory, without any XML. file() makes a TsFile with
 * predictable paths and line numbers, and failureOf() turns a TsError into its text, so the cases
 * can compare whole messages.
 */
#include "toolkit/l10n/generator/language_tables.h"

#include <gtest/gtest.h>

namespace toolkit::l10n_gen {
namespace {

TsFile file(const QString& language, std::vector<std::pair<QString, QString>> texts, const QString& english) {
  TsFile file{QStringLiteral("morvane_%1.ts").arg(language), language, {}};
  qint64 line = 5;
  for (const auto& [id, translation] : texts) {
    // Only "go" has a fixed source text. Other keys take `english`, which lets a case give "again"
    // an outdated text such as "Once more".
    const QString source = id == u"go" ? QStringLiteral("Go") : english;
    file.messages.push_back({id, source, translation, line});
    line += 4;
  }
  return file;
}

TsFile english() { return file("en", {{"go", "Go"}, {"again", "Again"}}, "Again"); }

std::string failureOf(const std::vector<TsFile>& files) {
  try {
    buildLanguageTables(files, QStringLiteral("en"));
  } catch (const TsError& error) {
    return error.what();
  }
  // Returned when the tables were built, so input that is wrongly accepted shows up as a mismatch
  // with the expected error.
  return "no failure";
}

// The source file comes second and the Portuguese one lists its keys in reverse. The keys must
// therefore follow "en", while the languages follow the order of the argument.
TEST(LanguageTablesTest, LinesEveryLanguageUpInTheSourceFilesOrder) {
  const LanguageTables tables =
      buildLanguageTables({file("ar", {{"go", "ابدأ"}, {"again", "مجددًا"}}, "Again"), english(),
                           file("pt_BR", {{"again", "Repetir"}, {"go", "Iniciar"}}, "Again")},
                          QStringLiteral("en"));
  EXPECT_EQ(tables.keys, (std::vector<QString>{"go", "again"}));
  ASSERT_EQ(tables.languages.size(), 3u);
  EXPECT_EQ(tables.languages[0].code, QStringLiteral("ar"));
  EXPECT_EQ(tables.languages[1].code, QStringLiteral("en"));
  EXPECT_EQ(tables.languages[1].texts, (std::vector<QString>{"Go", "Again"}));
  EXPECT_EQ(tables.languages[2].code, QStringLiteral("pt"));
  EXPECT_EQ(tables.languages[2].texts, (std::vector<QString>{"Iniciar", "Repetir"}));
}

TEST(LanguageTablesTest, RefusesFilesThatDoNotMatchTheSource) {
  // Errors about a single message carry its line; those about a whole file give just the path.
  // "de_AT" collides with "de" because the region is cut off before codes are compared.
  const std::pair<std::vector<TsFile>, const char*> cases[] = {
      {{english(), file("de", {{"go", "Los"}}, "Again")}, "morvane_de.ts: no translation of again"},
      {{english(), file("de", {{"go", "Los"}, {"again", "Erneut"}, {"retry", "Wiederholen"}}, "Again")},
       "morvane_de.ts: retry not in the en file"},
      {{english(), file("de", {{"go", "Los"}, {"again", "Erneut"}}, "Once more")},
       "morvane_de.ts:9: \"again\" translates \"Once more\", but the text is now \"Again\""},
      {{file("en", {{"go", "Go"}, {"again", "Repeat"}}, "Again")},
       "morvane_en.ts:9: \"again\": the source language's translation must be its source text"},
      {{english(), file("de", {{"go", "Los"}, {"again", "Erneut"}}, "Again"),
        file("de_AT", {{"go", "Los"}, {"again", "Erneut"}}, "Again")},
       "morvane_de_AT.ts: a second file of de"},
      {{english(), file("Deutsch", {{"go", "Los"}, {"again", "Erneut"}}, "Again")},
       "morvane_Deutsch.ts: \"Deutsch\" is not a language code"},
      {{file("de", {{"go", "Los"}, {"again", "Erneut"}}, "Again")}, "no translation file is in the source language en"},
  };
  for (const auto& [files, expected] : cases) EXPECT_EQ(failureOf(files), expected);
}

}  // namespace
}  // namespace toolkit::l10n_gen
