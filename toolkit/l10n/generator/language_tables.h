#pragma once

#include <QString>
#include <vector>

#include "toolkit/l10n/generator/ts_file.h"

namespace toolkit::l10n_gen {

// One language's texts, in the order of the keys.
struct LanguageTable {
  QString code;  // the language alone: "pt" for a file of "pt_BR"
  std::vector<QString> texts;
};

struct LanguageTables {
  std::vector<QString> keys;             // in the source file's order
  std::vector<LanguageTable> languages;  // in the order the files were given
};

// Lines up the files under the keys of the one in `sourceLanguage`. Throws
// TsError when a file misses a key or has one too many, when its English text
// of a key is not the source file's (a translation of an older text), when two
// files are of one language, or when the source file translates its own texts.
LanguageTables buildLanguageTables(const std::vector<TsFile>& files, const QString& sourceLanguage);

}  // namespace toolkit::l10n_gen
