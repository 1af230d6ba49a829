/*
 * Merges the KDE file, the portal's answers and the system languages into one set of preferences.
 * Each source stores its raw value or reports a change, and update() then resolves everything
 * afresh and publishes it. The constructor publishes what is known at once; a portal answer
 * arriving before ready is only stored, and the end of the reads publishes the lot.
 */
#include "toolkit/ui/platform/linux_platform_settings.h"

#include "toolkit/ui/platform/desktop_portal_settings.h"
#include "toolkit/ui/platform/kde_globals.h"
#include "toolkit/ui/platform/system_languages.h"

namespace toolkit::ui {
namespace {

const PortalSettingKey kColorScheme{QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme")};
const PortalSettingKey kEnableAnimations{QStringLiteral("org.gnome.desktop.interface"),
                                         QStringLiteral("enable-animations")};
const PortalSettingKey kTextScalingFactor{QStringLiteral("org.gnome.desktop.interface"),
                                          QStringLiteral("text-scaling-factor")};
// KDE's portal announces changes of kdeglobals under this namespace.
const PortalSettingKey kKdeAnimationDurationFactor{QStringLiteral("org.kde.kdeglobals.KDE"),
                                                   QStringLiteral("AnimationDurationFactor")};

}  // namespace

LinuxSettingsSources LinuxSettingsSources::ofCurrentUser() {
  return {QDBusConnection::sessionBus(), kdeGlobalsPathOfCurrentUser()};
}

LinuxPlatformSettings::LinuxPlatformSettings(const LinuxSettingsSources& sources, QObject* parent)
    : PlatformSettings(parent),
      languages_(new SystemLanguages(this)),
      portal_(new DesktopPortalSettings(sources.bus, this)) {
  values_.kdeAnimationDurationFactor = readKdeAnimationDurationFactor(sources.kdeGlobalsPath);
  update();
  connect(languages_, &SystemLanguages::changed, this, &LinuxPlatformSettings::update);
  connect(portal_, &DesktopPortalSettings::valueChanged, this, &LinuxPlatformSettings::onPortalValue);
  connect(portal_, &DesktopPortalSettings::readsFinished, this, &LinuxPlatformSettings::onReadsFinished);
  // Started last, once the slots are connected. KDE's factor is not asked for, since the file was
  // read for it; later values come by SettingChanged.
  portal_->start({kColorScheme, kEnableAnimations, kTextScalingFactor});
}

void LinuxPlatformSettings::onPortalValue(const QString& nameSpace, const QString& key, const QVariant& value) {
  const PortalSettingKey which{nameSpace, key};
  if (which == kColorScheme) {
    values_.colorScheme = value;
  } else if (which == kEnableAnimations) {
    values_.enableAnimations = value;
  } else if (which == kTextScalingFactor) {
    values_.textScalingFactor = value;
  } else if (which == kKdeAnimationDurationFactor) {
    values_.kdeAnimationDurationFactor = value;
  } else {
    // SettingChanged is followed for every key, so foreign ones such as a theme name end here
    // without resolving anything.
    return;
  }
  // The first answers come out together, with ready().
  if (isReady()) update();
}

void LinuxPlatformSettings::onReadsFinished() {
  // Published before ready, so a listener to ready() finds the portal's answers in preferences().
  // This also runs when every read failed.
  update();
  markReady();
}

void LinuxPlatformSettings::update() {
  publish(resolveLinuxPreferences(values_, languages_->languages()));
}

}  // namespace toolkit::ui

#include "moc_linux_platform_settings.cpp"
