/*
 * Reads version texts as three numbers and compares those, so that 1.0.10 ranks above 1.0.2, which
 * a comparison of texts would get wrong.
 */
#include "app/update/update_version.h"

#include <QStringList>
#include <algorithm>
#include <limits>

#include "app/backend/app_config.h"

namespace morvane {
namespace {

std::int64_t readPiece(const QStringList& pieces, qsizetype index) {
  if (index >= pieces.size()) return 0;
  const QString& piece = pieces[index];
  // Checked by hand because toLongLong would also accept a sign, as in "+2".
  const bool digitsOnly = !piece.isEmpty() && std::all_of(piece.begin(), piece.end(), [](QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
  });
  if (!digitsOnly) return 0;
  bool ok = false;
  const qlonglong value = piece.toLongLong(&ok, 10);
  // Digits too many for 64 bits count as 0.
  return ok ? value : 0;
}

}  // namespace

VersionNumber parseVersion(const QString& text) {
  qsizetype end = text.size();
  // The earlier suffix wins: in "1.4.0-beta+7" the "-" at 5 comes before the "+" at 10, leaving
  // "1.4.0".
  for (const QChar suffix : {QLatin1Char('-'), QLatin1Char('+')}) {
    const qsizetype at = text.indexOf(suffix);
    if (at >= 0) end = std::min(end, at);
  }
  const QStringList pieces = text.left(end).split(QLatin1Char('.'));
  return {readPiece(pieces, 0), readPiece(pieces, 1), readPiece(pieces, 2)};
}

bool isNewerVersion(const QString& remote, const QString& running) {
  return parseVersion(remote) > parseVersion(running);
}

bool isNewerVersion(const QString& remote) { return isNewerVersion(remote, AppConfig::appVersion()); }

}  // namespace morvane
