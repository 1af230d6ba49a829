/*
 * Checks that translation files agree with the source-language file and arranges their texts by
 * its key order. The source file is found and checked first, since its messages define the keys.
 * Each file, the source included, is then lined up against it, so that texts[i] of a language
 * belongs to keys[i]. The first file that does not fit throws TsError, and no partial tables are
 * returned.
 */
#include "toolkit/l10n/generator/language_tables.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace toolkit::l10n_gen {
namespace {

QString languageCode(const TsFile& file) { return file.language.section(u'_', 0, 0); }

[[noreturn]] void fail(const QString& path, qint64 line, const QString& what) {
  throw TsError(QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what).toStdString());
}

[[noreturn]] void fail(const QString& path, const QString& what) {
  throw TsError(QStringLiteral("%1: %2").arg(path, what).toStdString());
}

// The result refers into `files`, so it is valid only as long as that vector is. If two files are
// in the source language, the first is used here and buildLanguageTables refuses the second in its
// loop.
const TsFile& sourceFile(const std::vector<TsFile>& files, const QString& sourceLanguage) {
  const auto source = std::find_if(files.begin(), files.end(),
                                   [&](const TsFile& file) { return languageCode(file) == sourceLanguage; });
  if (source == files.end()) {
    throw TsError(QStringLiteral("no translation file is in the source language %1").arg(sourceLanguage).toStdString());
  }
  for (const TsMessage& message : source->messages) {
    if (message.translation != message.source) {
      fail(source->path, message.line,
           QStringLiteral("\"%1\": the source language's translation must be its source text").arg(message.id));
    }
  }
  return *source;
}

LanguageTable lineUp(const TsFile& file, const TsFile& source) {
  QHash<QString, const TsMessage*> byId;
  for (const TsMessage& message : file.messages) byId.insert(message.id, &message);

  LanguageTable table{languageCode(file), {}};
  QStringList missing;
  for (const TsMessage& key : source.messages) {
    // take() removes each matched entry, so what remains in byId after the loop is exactly the
    // keys that the source file lacks.
    const TsMessage* message = byId.take(key.id);
    if (message == nullptr) {
      missing.append(key.id);
      continue;
    }
    if (message->source != key.source) {
      fail(file.path, message->line,
           QStringLiteral("\"%1\" translates \"%2\", but the text is now \"%3\"")
               .arg(key.id, message->source, key.source));
    }
    table.texts.push_back(message->translation);
  }
  // Missing keys are gathered so that one error names them all, whereas an outdated source text
  // stops at its first message.
  if (!missing.isEmpty()) fail(file.path, QStringLiteral("no translation of %1").arg(missing.join(u", ")));
  if (!byId.isEmpty()) {
    QStringList extra = byId.keys();
    // QHash has no stable order; sorting keeps the error text the same from run to run.
    extra.sort();
    fail(file.path, QStringLiteral("%1 not in the %2 file").arg(extra.join(u", "), languageCode(source)));
  }
  return table;
}

}  // namespace

LanguageTables buildLanguageTables(const std::vector<TsFile>& files, const QString& sourceLanguage) {
  const TsFile& source = sourceFile(files, sourceLanguage);
  LanguageTables tables;
  for (const TsMessage& message : source.messages) tables.keys.push_back(message.id);

  // Two or three lowercase letters: "pt_BR" passes as "pt", "Deutsch" fails. The code later
  // becomes part of a class name.
  static const QRegularExpression plainCode(QStringLiteral("^[a-z]{2,3}$"));
  QSet<QString> codes;
  for (const TsFile& file : files) {
    if (!plainCode.match(languageCode(file)).hasMatch()) {
      fail(file.path, QStringLiteral("\"%1\" is not a language code").arg(file.language));
    }
    if (codes.contains(languageCode(file))) {
      fail(file.path, QStringLiteral("a second file of %1").arg(languageCode(file)));
    }
    codes.insert(languageCode(file));
    tables.languages.push_back(lineUp(file, source));
  }
  return tables;
}

}  // namespace toolkit::l10n_gen
