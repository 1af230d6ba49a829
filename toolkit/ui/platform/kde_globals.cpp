#include "toolkit/ui/platform/kde_globals.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace toolkit::ui {

QString kdeGlobalsPathOfCurrentUser() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/kdeglobals");
}

QVariant readKdeAnimationDurationFactor(const QString& kdeGlobalsPath) {
  // QSettings would make up an empty store for a missing file; say nothing instead.
  if (!QFileInfo(kdeGlobalsPath).isFile()) return {};
  const QSettings globals(kdeGlobalsPath, QSettings::IniFormat);
  return globals.value(QStringLiteral("KDE/AnimationDurationFactor"));
}

}  // namespace toolkit::ui
