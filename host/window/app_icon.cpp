/*
 * Gives the caller an icon even when the image cannot be loaded.
 */
#include "host/window/app_icon.h"

#include <QApplication>
#include <QPixmap>
#include <QStyle>

namespace morvane::host {

QIcon StandardApplicationIcon() {
  // The style's icon is used only if the theme has none by this name.
  return QIcon::fromTheme(QStringLiteral("application-x-executable"),
                          QApplication::style()->standardIcon(QStyle::SP_DesktopIcon));
}

QIcon LoadAppIcon(const QString& path) {
  QPixmap image;
  if (!image.load(path)) return StandardApplicationIcon();
  return QIcon(image);
}

}  // namespace morvane::host
