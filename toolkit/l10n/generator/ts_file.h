#pragma once

#include <QIODevice>
#include <QString>
#include <stdexcept>
#include <vector>

namespace toolkit::l10n_gen {

// One text of a translation file, under its key.
struct TsMessage {
  QString id;
  QString source;
  QString translation;
  qint64 line = 0;
};

// A Qt Linguist file as the language tables need it.
struct TsFile {
  QString path;
  QString language;                 // as the file names it, e.g. "de" or "pt_BR"
  std::vector<TsMessage> messages;  // in the file's order
};

// A file the tables cannot be made from; what() names the file and line.
class TsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a Qt Linguist file in which every message has a key (its id) and a
// finished, non-empty translation. Texts are kept exactly, spaces included.
TsFile readTsFile(QIODevice& device, const QString& path);
TsFile readTsFile(const QString& path);

}  // namespace toolkit::l10n_gen
