#pragma once

#include <QByteArray>
#include <QString>

#include "toolkit/l10n/generator/language_tables.h"

namespace toolkit::l10n_gen {

// Whose tables they are: the header of the texts' abstract class, as
// included ("app/l10n/app_l10n.h"; the class is named after the file:
// AppL10n), and the C++ namespace it is declared in.
struct TableFamily {
  QString header;
  QString cppNamespace;

  // "AppL10n" for "app/l10n/app_l10n.h".
  QString className() const;
  // The generated files, as included: "app/l10n/app_l10n_tables.h" and so on.
  QString tablesHeader() const;
  QString tablesSource() const;
  QString keysHeader() const;
};

// The C++ of the language tables: one class per language deriving from the
// family's class (declared in `header`, defined in `source`), and the list of
// keys with their accessors (`keysHeader`).
struct GeneratedTables {
  QByteArray header;
  QByteArray source;
  QByteArray keysHeader;
};

GeneratedTables writeLanguageTables(const LanguageTables& tables, const TableFamily& family);

// "AppL10nDe" for "de".
QString languageClassName(const TableFamily& family, const QString& code);

// A C++ string literal of `text`: everything outside printable ASCII is
// written as a universal character name, so the source's encoding never
// matters.
QByteArray cppStringLiteral(const QString& text);

}  // namespace toolkit::l10n_gen
