/*
 * Checks the two text helpers of the table writer, the escaping of string literals and the naming
 * of classes.
 */
#include "app/l10n/generator/table_writer.h"

#include <gtest/gtest.h>

namespace morvane::l10n_gen {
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
  for (const auto& [text, literal] : cases) EXPECT_EQ(cppStringLiteral(text), QByteArray(literal)) << literal;
}

TEST(TableWriterTest, NamesEachLanguagesClassAfterItsCode) {
  EXPECT_EQ(languageClassName(QStringLiteral("de")), QStringLiteral("AppL10nDe"));
  EXPECT_EQ(languageClassName(QStringLiteral("zh")), QStringLiteral("AppL10nZh"));
}

}  // namespace
}  // namespace morvane::l10n_gen
