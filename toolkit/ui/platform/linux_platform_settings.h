#pragma once

#include <QDBusConnection>
#include <QString>

#include "toolkit/ui/platform/linux_preferences.h"
#include "toolkit/ui/platform/platform_settings.h"

namespace toolkit::ui {

class DesktopPortalSettings;
class SystemLanguages;

// Where the Linux reader looks: tests hand it a private bus and a file of their own.
struct LinuxSettingsSources {
  QDBusConnection bus = QDBusConnection::sessionBus();
  QString kdeGlobalsPath;

  // The session bus and the user's own kdeglobals.
  static LinuxSettingsSources ofCurrentUser();
};

// The Linux reader: the XDG desktop portal's Settings (colour scheme,
// GNOME's animation switch and text scaling), then KDE's animation factor
// from kdeglobals when the portal says nothing about animations, then the
// defaults. Never blocks: preferences() holds the defaults and KDE's file
// at once, the portal's answers come with ready() (a second at most), and
// its SettingChanged signals follow.
class LinuxPlatformSettings : public PlatformSettings {
  Q_OBJECT

 public:
  explicit LinuxPlatformSettings(const LinuxSettingsSources& sources = LinuxSettingsSources::ofCurrentUser(),
                                 QObject* parent = nullptr);

 private:
  void onPortalValue(const QString& nameSpace, const QString& key, const QVariant& value);
  void onReadsFinished();
  void update();

  SystemLanguages* languages_;
  DesktopPortalSettings* portal_;
  LinuxSettingValues values_;
};

}  // namespace toolkit::ui
