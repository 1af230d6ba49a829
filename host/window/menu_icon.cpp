/*
 * Finds the file for a menu icon and redraws it as a square PNG. FindIconFile tries the theme
 * folders and then pixmaps; the first file that exists wins, even if it then fails to decode. The
 * picture is fitted with its shape kept and centred on a transparent canvas.
 */
#include "host/window/menu_icon.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QStringList>

namespace morvane::host {

namespace {

const QStringList kExtensions = {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("xpm")};

QStringList DataFolders() {
  QStringList folders;
  const QString home = qEnvironmentVariable("XDG_DATA_HOME");
  // An unset, empty or relative value falls back to the folder under the home directory.
  folders << (QDir::isAbsolutePath(home) ? home : QDir::homePath() + QStringLiteral("/.local/share"));
  QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
  if (dirs.isEmpty()) dirs = QStringLiteral("/usr/local/share:/usr/share");
  for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    if (QDir::isAbsolutePath(dir)) folders << dir;
  }
  return folders;
}

// The nearest size first, then the scalable form, then the rest.
QStringList ThemeSizes(int size) {
  const QString exact = QStringLiteral("%1x%1").arg(size);
  // Size 48 lists its folder twice, which only repeats a lookup that has failed.
  return {exact, QStringLiteral("scalable"), QStringLiteral("48x48"), QStringLiteral("64x64"),
          QStringLiteral("128x128"), QStringLiteral("256x256"), QStringLiteral("24x24"), QStringLiteral("16x16")};
}

QString FindIconFile(const QString& name, int size) {
  if (QDir::isAbsolutePath(name)) return QFileInfo(name).isFile() ? name : QString();
  // A name is never a path into the folders.
  if (name.contains(QLatin1Char('/'))) return {};
  const QStringList folders = DataFolders();
  // Size comes before folder: 32x32 in a system folder beats 48x48 in the user's own. Within one
  // size the user's folder comes first.
  for (const QString& sizeFolder : ThemeSizes(size)) {
    for (const QString& folder : folders) {
      for (const QString& extension : kExtensions) {
        const QString path = QStringLiteral("%1/icons/hicolor/%2/apps/%3.%4").arg(folder, sizeFolder, name, extension);
        if (QFileInfo(path).isFile()) return path;
      }
    }
  }
  for (const QString& folder : folders) {
    for (const QString& extension : kExtensions) {
      const QString path = QStringLiteral("%1/pixmaps/%2.%3").arg(folder, name, extension);
      if (QFileInfo(path).isFile()) return path;
    }
  }
  return {};
}

}  // namespace

std::vector<std::uint8_t> RenderMenuIcon(const std::string& icon, int size, std::stop_token stop) {
  const QString path = FindIconFile(QString::fromStdString(icon), size);
  if (path.isEmpty() || stop.stop_requested()) return {};
  QImageReader reader(path);
  const QSize natural = reader.size();
  // Scaling while reading lets an SVG be drawn at the target size. For size 32, a 64x32 picture is
  // read as 32x16 and later drawn at (0, 8).
  if (natural.isValid()) reader.setScaledSize(natural.scaled(size, size, Qt::KeepAspectRatio));
  const QImage image = reader.read();
  if (image.isNull()) return {};
  QImage canvas(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds arbitrary pixels, and the margins are not painted over.
  canvas.fill(Qt::transparent);
  {
    const QImage scaled = image.size() == QSize(size, size)
                              ? image
                              : image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The painter has to end before the canvas is saved; the block sees to that.
    QPainter painter(&canvas);
    painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!canvas.save(&buffer, "PNG")) return {};
  return {bytes.begin(), bytes.end()};
}

}  // namespace morvane::host
