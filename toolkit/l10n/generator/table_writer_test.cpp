/*
 * Tests the generated C++ as text: the escaping of string literals, the names derived from a
 * header's path, and chosen fragments of the three outputs.
 */
#include "toolkit/l10n/generator/table_writer.h"

#include <gtest/gtest.h>

namespace toolkit::l10n_gen {
namespace {

TEST(TableWriterTest, WritesTextsAsLiteralsThatKeepEveryCharacter) {
  const std::pair<QString, const char*> cases[] = {
      {QStringLiteral("Sign up"), R"("Sign up")"},
      {QStringLiteral("I agree to the "), R"("I agree to the ")"},
      {QStringLiteral("Don't say \"no\" \\ yes"), R"("Don't say \"no\" \\ yes")"},
      {QString::fromUtf8("Connecting\u2026"), R"("Connecting\u2026")"},
      {QString::fromUtf8("reports \u2014 no data"), R"("reports \u2014 no data")"},
      {QString::fromUtf8("Mot de passe oublié\u00a0?"), R"("Mot de passe oubli\u00e9\u00a0?")"},
      {QString::fromUtf8("设置"), R"("\u8bbe\u7f6e")"},
      {QString::fromUtf8("\U0001F512 locked"), R"("\U0001f512 locked")"},
      {QStringLiteral("a\tb"), R"("a\u0009b")"},
  };
  // Streaming the literal names the failing case, which the loop would otherwise not show.
  for (const auto& [text, literal] : cases) EXPECT_EQ(cppStringLiteral(text), QByteArray(literal)) << literal;
}

TEST(TableWriterTest, NamesEachLanguagesClassAfterItsCodeAndTheFamilysHeader) {
  const TableFamily app{QStringLiteral("app/l10n/app_l10n.h"), QStringLiteral("morvane")};
  EXPECT_EQ(languageClassName(app, QStringLiteral("de")), QStringLiteral("AppL10nDe"));
  EXPECT_EQ(languageClassName(app, QStringLiteral("zh")), QStringLiteral("AppL10nZh"));
  // A second family in a deeper folder: the folder stays in the include paths but has no part in
  // the class name.
  const TableFamily toolkit{QStringLiteral("toolkit/ui/l10n/toolkit_l10n.h"), QStringLiteral("toolkit::ui")};
  EXPECT_EQ(languageClassName(toolkit, QStringLiteral("ar")), QStringLiteral("ToolkitL10nAr"));
  EXPECT_EQ(toolkit.tablesHeader(), QStringLiteral("toolkit/ui/l10n/toolkit_l10n_tables.h"));
  EXPECT_EQ(toolkit.keysHeader(), QStringLiteral("toolkit/ui/l10n/toolkit_l10n_keys.h"));
}

TEST(TableWriterTest, WritesEachLanguagesClassInTheFamilysNamespace) {
  // One key and two languages, so each language holds a single text, at index 0.
  const LanguageTables tables{{QStringLiteral("clearText")},
                              {{QStringLiteral("en"), {QStringLiteral("Clear text")}},
                               {QStringLiteral("de"), {QStringLiteral("Text l\u00f6schen")}}}};
  const TableFamily family{QStringLiteral("toolkit/ui/l10n/toolkit_l10n.h"), QStringLiteral("toolkit::ui")};
  const GeneratedTables generated = writeLanguageTables(tables, family);
  // Checking fragments instead of whole files leaves the banner and spacing free to change.
  EXPECT_TRUE(generated.header.contains("#include \"toolkit/ui/l10n/toolkit_l10n.h\""));
  EXPECT_TRUE(generated.header.contains("namespace toolkit::ui {"));
  EXPECT_TRUE(generated.header.contains("class ToolkitL10nDe final : public ToolkitL10n {"));
  EXPECT_TRUE(generated.source.contains("#include \"toolkit/ui/l10n/toolkit_l10n_tables.h\""));
  EXPECT_TRUE(generated.source.contains("QString ToolkitL10nEn::clearText() const { return QStringLiteral(\"Clear text\"); }"));
  EXPECT_TRUE(generated.keysHeader.contains("kToolkitL10nKeys"));
  // The accessor belongs to the base class, not to a language's class, so one list of keys serves
  // all languages.
  EXPECT_TRUE(generated.keysHeader.contains("{\"clearText\", &ToolkitL10n::clearText},"));
}

}  // namespace
}  // namespace toolkit::l10n_gen
