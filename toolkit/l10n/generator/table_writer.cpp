/*
 * Generates C++ text from lined-up language tables: a header with one class per language, the
 * source defining their methods, and a header listing each key with a pointer to its accessor. The
 * names all derive from TableFamily, which keeps classes and includes consistent across the three
 * outputs. Keys become method names as they are, so they must be valid C++ identifiers, while
 * texts go through cppStringLiteral.
 */
#include "toolkit/l10n/generator/table_writer.h"

#include <QFileInfo>
#include <QStringList>

namespace toolkit::l10n_gen {
namespace {

QByteArray banner(const TableFamily& family) {
  return "// Made by l10n_generator from the translation files of " + family.className().toUtf8() +
         ": edit those.\n";
}

QByteArray openNamespace(const TableFamily& family) { return "namespace " + family.cppNamespace.toUtf8() + " {\n"; }
QByteArray closeNamespace(const TableFamily& family) {
  return "}  // namespace " + family.cppNamespace.toUtf8() + "\n";
}

// Cuts only a trailing ".h": "app/l10n/app_l10n.h" becomes "app/l10n/app_l10n", and a name with
// another ending stays whole.
QString withoutSuffix(const QString& header) { return header.chopped(header.endsWith(u".h") ? 2 : 0); }

QByteArray writeHeader(const LanguageTables& tables, const TableFamily& family) {
  const QByteArray base = family.className().toUtf8();
  QByteArray out = banner(family);
  out += "#pragma once\n\n#include \"" + family.header.toUtf8() + "\"\n\n" + openNamespace(family);
  for (const LanguageTable& language : tables.languages) {
    out += "\nclass " + languageClassName(family, language.code).toUtf8() + " final : public " + base +
           " {\n public:\n";
    // Because of `override`, the family's class must declare a matching virtual const method for
    // each key; a key without one stops the generated header from compiling.
    for (const QString& key : tables.keys) out += "  QString " + key.toUtf8() + "() const override;\n";
    out += "};\n";
  }
  out += "\n" + closeNamespace(family);
  return out;
}

QByteArray writeSource(const LanguageTables& tables, const TableFamily& family) {
  QByteArray out = banner(family);
  out += "#include \"" + family.tablesHeader().toUtf8() + "\"\n\n" + openNamespace(family);
  for (const LanguageTable& language : tables.languages) {
    const QByteArray className = languageClassName(family, language.code).toUtf8();
    out += '\n';
    // Needs each language's texts to be as long as the keys and in the same order, which
    // buildLanguageTables ensures.
    for (size_t i = 0; i < tables.keys.size(); ++i) {
      out += "QString " + className + "::" + tables.keys[i].toUtf8() + "() const { return QStringLiteral(" +
             cppStringLiteral(language.texts[i]) + "); }\n";
    }
  }
  out += "\n" + closeNamespace(family);
  return out;
}

QByteArray writeKeysHeader(const LanguageTables& tables, const TableFamily& family) {
  const QByteArray base = family.className().toUtf8();
  QByteArray out = banner(family);
  out += "#pragma once\n\n#include <array>\n\n#include \"" + family.header.toUtf8() + "\"\n\n" +
         openNamespace(family) + "\n";
  // The pointer is to the base class's virtual method, so calling it on an object of a language's
  // class yields that language's text.
  out += "struct " + base + "Key {\n  const char* name;\n  QString (" + base + "::*text)() const;\n};\n\n";
  // std::array is an aggregate around a plain array, hence the doubled braces opened here and
  // closed after the loop.
  out += "inline constexpr std::array<" + base + "Key, " + QByteArray::number(qsizetype(tables.keys.size())) +
         "> k" + base + "Keys{{\n";
  for (const QString& key : tables.keys) {
    out += "    {\"" + key.toUtf8() + "\", &" + base + "::" + key.toUtf8() + "},\n";
  }
  out += "}};\n\n" + closeNamespace(family);
  return out;
}

}  // namespace

QString TableFamily::className() const {
  QString name;
  // The folder and last suffix are dropped and each word gets a capital: "toolkit_l10n" splits
  // into "toolkit" and "l10n" and gives "ToolkitL10n".
  for (const QString& word : QFileInfo(header).completeBaseName().split(u'_', Qt::SkipEmptyParts)) {
    name += word.left(1).toUpper() + word.mid(1);
  }
  return name;
}

QString TableFamily::tablesHeader() const { return withoutSuffix(header) + QStringLiteral("_tables.h"); }
QString TableFamily::tablesSource() const { return withoutSuffix(header) + QStringLiteral("_tables.cpp"); }
QString TableFamily::keysHeader() const { return withoutSuffix(header) + QStringLiteral("_keys.h"); }

GeneratedTables writeLanguageTables(const LanguageTables& tables, const TableFamily& family) {
  return {writeHeader(tables, family), writeSource(tables, family), writeKeysHeader(tables, family)};
}

QString languageClassName(const TableFamily& family, const QString& code) {
  return family.className() + code.left(1).toUpper() + code.mid(1);
}

QByteArray cppStringLiteral(const QString& text) {
  QByteArray out = "\"";
  // Goes by code points, not UTF-16 units: a character above U+FFFF must become one \U escape,
  // since C++ does not accept surrogate halves as universal character names.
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

}  // namespace toolkit::l10n_gen
