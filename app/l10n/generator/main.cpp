/*
 * Turns translation files into C++ sources at build time. The files are read in the order given,
 * built into language tables, rendered to three byte arrays and then written to the output folder.
 * Errors arrive as exceptions and end with a message on stderr and exit code 1; wrong usage gives
 * 2.
 */
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <cstdio>
#include <stdexcept>

#include "app/l10n/generator/language_tables.h"
#include "app/l10n/generator/table_writer.h"
#include "app/l10n/generator/ts_file.h"

using namespace morvane::l10n_gen;

namespace {

void write(const QString& path, const QByteArray& content) {
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed or short
  // write leaves an earlier output as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
    throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
  }
}

}  // namespace

// app_l10n_generator <output folder> <source language> <file.ts>...
// Writes app_l10n_tables.h, app_l10n_tables.cpp and app_l10n_keys.h; any file
// that is not complete and finished fails the build.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  // The program's own name counts too: with the folder, the source language and one .ts file that
  // makes 4.
  if (arguments.size() < 4) {
    std::fprintf(stderr, "usage: app_l10n_generator <output folder> <source language> <file.ts>...\n");
    return 2;
  }
  try {
    std::vector<TsFile> files;
    for (const QString& path : arguments.mid(3)) files.push_back(readTsFile(path));
    // Everything is read and rendered before the first write, so an input that throws leaves the
    // earlier outputs untouched.
    const GeneratedTables generated = writeLanguageTables(buildLanguageTables(files, arguments[2]));
    const QDir output(arguments[1]);
    if (!output.mkpath(QStringLiteral("."))) {
      throw std::runtime_error(QStringLiteral("cannot make %1").arg(output.path()).toStdString());
    }
    write(output.filePath(QStringLiteral("app_l10n_tables.h")), generated.header);
    write(output.filePath(QStringLiteral("app_l10n_tables.cpp")), generated.source);
    write(output.filePath(QStringLiteral("app_l10n_keys.h")), generated.keysHeader);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    return 1;
  }
  return 0;
}
