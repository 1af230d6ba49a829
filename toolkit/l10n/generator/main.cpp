/*
 * Command-line driver of the table generator: it reads each translation file, lines the texts up,
 * generates the C++ in memory and then saves three files. Reading and checking the input comes
 * before the output folder is touched, so faulty translations leave earlier output as it was.
 * Exceptions end in one error line and exit code 1, too few arguments in the usage text and 2.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <stdexcept>

#include "toolkit/l10n/generator/language_tables.h"
#include "toolkit/l10n/generator/table_writer.h"
#include "toolkit/l10n/generator/ts_file.h"

using namespace toolkit::l10n_gen;

namespace {

void write(const QDir& output, const QString& included, const QByteArray& content) {
  // Folders in the included path are dropped: "app/l10n/app_l10n_tables.h" is saved directly in
  // the output folder as "app_l10n_tables.h".
  const QString path = output.filePath(QFileInfo(included).fileName());
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // keeps the old file.
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
    throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
  }
}

}  // namespace

// l10n_generator <output folder> <texts header> <namespace> <source language> <file.ts>...
// For the texts header app/l10n/app_l10n.h (namespace morvane) it writes
// app_l10n_tables.h, app_l10n_tables.cpp and app_l10n_keys.h; any file that
// is not complete and finished fails the build.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  // The program's name counts as one, so six means at least one .ts file.
  if (arguments.size() < 6) {
    std::fprintf(stderr,
                 "usage: l10n_generator <output folder> <texts header> <namespace> <source language> <file.ts>...\n");
    return 2;
  }
  try {
    const TableFamily family{arguments[2], arguments[3]};
    std::vector<TsFile> files;
    for (const QString& path : arguments.mid(5)) files.push_back(readTsFile(path));
    const GeneratedTables generated = writeLanguageTables(buildLanguageTables(files, arguments[4]), family);
    const QDir output(arguments[1]);
    if (!output.mkpath(QStringLiteral("."))) {
      throw std::runtime_error(QStringLiteral("cannot make %1").arg(output.path()).toStdString());
    }
    write(output, family.tablesHeader(), generated.header);
    write(output, family.tablesSource(), generated.source);
    write(output, family.keysHeader(), generated.keysHeader);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    return 1;
  }
  return 0;
}
