#pragma once

#include <QByteArray>
#include <QString>

#include "app/l10n/generator/language_tables.h"

namespace morvane::l10n_gen {

// The C++ of the language tables: one class per language deriving from
// AppL10n (declared in `header`, defined in `source`), and the list of keys
// with their accessors (`keysHeader`).
struct GeneratedTables {
  QByteArray header;
  QByteArray source;
  QByteArray keysHeader;
};

GeneratedTables writeLanguageTables(const LanguageTables& tables);

// "AppL10nDe" for "de".
QString languageClassName(const QString& code);

// A C++ string literal of `text`: everything outside printable ASCII is
// written as a universal character name, so the source's encoding never
// matters.
QByteArray cppStringLiteral(const QString& text);

}  // namespace morvane::l10n_gen
