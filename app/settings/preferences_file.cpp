#include "app/settings/preferences_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/settings/preferences_codec.h"

namespace morvane {
namespace {

constexpr QFileDevice::Permissions kUserOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kUserOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

PreferencesFileContents failed(QString error) {
  PreferencesFileContents contents;
  contents.error = std::move(error);
  return contents;
}

// A name beside the damaged file that no earlier mend has taken.
QString freeAsideName(const QString& path) {
  const QString stem =
      path + QStringLiteral(".damaged-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString candidate = stem;
  for (int attempt = 2; QFileInfo::exists(candidate); ++attempt) {
    candidate = stem + QLatin1Char('-') + QString::number(attempt);
  }
  return candidate;
}

PreferencesFileContents mendDamagedFile(const QString& path) {
  const QString aside = freeAsideName(path);
  if (!QFile::rename(path, aside)) {
    return failed(QStringLiteral("%1 is damaged and could not be moved aside").arg(path));
  }
  PreferencesFileContents contents;
  contents.loaded = true;
  contents.movedAsideTo = aside;
  return contents;
}

// Creates each missing folder of `folder` with user-only access, as mkpath
// would with the user's umask.
bool ensureFolder(const QString& folder) {
  const QFileInfo info(folder);
  if (info.isDir()) return true;
  if (info.exists()) return false;
  const QString parent = info.absolutePath();
  if (parent != info.absoluteFilePath() && !ensureFolder(parent)) return false;
  return QDir().mkdir(info.absoluteFilePath(), kUserOnlyFolder) || QFileInfo(folder).isDir();
}

}  // namespace

PreferencesFileContents readPreferencesFile(const QString& path) {
  if (path.isEmpty()) return failed(QStringLiteral("no folder for the preferences file"));
  if (!QFileInfo::exists(path)) {
    PreferencesFileContents contents;
    contents.loaded = true;
    return contents;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return failed(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    return failed(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
  }
  file.close();

  auto values = decodePreferences(bytes);
  if (!values) return mendDamagedFile(path);
  PreferencesFileContents contents;
  contents.loaded = true;
  contents.values = std::move(*values);
  return contents;
}

bool writePreferencesFile(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty() || !ensureFolder(QFileInfo(path).absolutePath())) return false;
  QSaveFile file(path);
  // Unbuffered, so a failed write shows here: Qt 6.4's commit() does not see
  // a failure of its final buffer flush and would put a cut-off file in place.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  if (!file.setPermissions(kUserOnlyFile) || file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace morvane
