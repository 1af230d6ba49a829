/*
 * Renders language tables as C++ text. Three writers walk the same tables: one declares a class
 * per language, one defines its accessors, one lists the keys with pointers to the base class's
 * accessors. Declarations and definitions agree because both take class names from
 * languageClassName() and method names straight from the keys, so a key has to be a valid C++
 * identifier.
 */
#include "app/l10n/generator/table_writer.h"

namespace morvane::l10n_gen {
namespace {

constexpr char kBanner[] = "// Made by app_l10n_generator from app/l10n/translations/*.ts: edit those.\n";

QByteArray writeHeader(const LanguageTables& tables) {
  QByteArray out = kBanner;
  out += "#pragma once\n\n#include \"app/l10n/app_l10n.h\"\n\nnamespace morvane {\n";
  for (const LanguageTable& language : tables.languages) {
    out += "\nclass " + languageClassName(language.code).toUtf8() + " final : public AppL10n {\n public:\n";
    for (const QString& key : tables.keys) out += "  QString " + key.toUtf8() + "() const override;\n";
    out += "};\n";
  }
  out += "\n}  // namespace morvane\n";
  return out;
}

QByteArray writeSource(const LanguageTables& tables) {
  QByteArray out = kBanner;
  out += "#include \"app/l10n/app_l10n_tables.h\"\n\nnamespace morvane {\n";
  for (const LanguageTable& language : tables.languages) {
    const QByteArray className = languageClassName(language.code).toUtf8();
    out += '\n';
    // Texts pair with keys by position: texts[i] belongs to keys[i], so each language needs at
    // least as many texts as there are keys.
    for (size_t i = 0; i < tables.keys.size(); ++i) {
      out += "QString " + className + "::" + tables.keys[i].toUtf8() + "() const { return QStringLiteral(" +
             cppStringLiteral(language.texts[i]) + "); }\n";
    }
  }
  out += "\n}  // namespace morvane\n";
  return out;
}

QByteArray writeKeysHeader(const LanguageTables& tables) {
  QByteArray out = kBanner;
  out += "#pragma once\n\n#include <array>\n\n#include \"app/l10n/app_l10n.h\"\n\nnamespace morvane {\n\n";
  out += "struct AppL10nKey {\n  const char* name;\n  QString (AppL10n::*text)() const;\n};\n\n";
  out += "inline constexpr std::array<AppL10nKey, " + QByteArray::number(qsizetype(tables.keys.size())) +
         "> kAppL10nKeys{{\n";
  for (const QString& key : tables.keys) out += "    {\"" + key.toUtf8() + "\", &AppL10n::" + key.toUtf8() + "},\n";
  out += "}};\n\n}  // namespace morvane\n";
  return out;
}

}  // namespace

GeneratedTables writeLanguageTables(const LanguageTables& tables) {
  return {writeHeader(tables), writeSource(tables), writeKeysHeader(tables)};
}

QString languageClassName(const QString& code) {
  // The first letter is raised and the rest stays: "de" gives "D" + "e", hence AppL10nDe.
  return QStringLiteral("AppL10n") + code.left(1).toUpper() + code.mid(1);
}

QByteArray cppStringLiteral(const QString& text) {
  QByteArray out = "\"";
  // toUcs4() joins surrogate pairs, so U+1F512 arrives as one value and takes the eight-digit form
  // below.
  for (const char32_t c : text.toUcs4()) {
    if (c == U'"' || c == U'\\') {
      out += '\\';
      out += char(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out += char(c);
    } else if (c <= 0xffff) {
      out += QByteArray("\\u") + QByteArray::number(uint(c), 16).rightJustified(4, '0');
    } else {
      out += QByteArray("\\U") + QByteArray::number(uint(c), 16).rightJustified(8, '0');
    }
  }
  return out + '"';
}

}  // namespace morvane::l10n_gen
