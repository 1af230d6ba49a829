#pragma once

#include <QStringList>
#include <QVariant>

#include "toolkit/ui/platform/platform_preferences.h"

namespace toolkit::ui {

// What the Linux sources said, as they said it; an invalid QVariant where a
// source said nothing.
struct LinuxSettingValues {
  // The portal's org.freedesktop.appearance color-scheme: 0 no preference,
  // 1 prefer dark, 2 prefer light.
  QVariant colorScheme;
  // org.gnome.desktop.interface enable-animations: false asks for reduced motion.
  QVariant enableAnimations;
  // org.gnome.desktop.interface text-scaling-factor.
  QVariant textScalingFactor;
  // KDE's [KDE] AnimationDurationFactor: 0 turns animations off.
  QVariant kdeAnimationDurationFactor;

  bool operator==(const LinuxSettingValues&) const = default;
};

// The preferences those values give: GNOME's animation switch before KDE's
// factor, and the defaults (no colour preference, animations on, text as
// designed) for anything missing or malformed.
PlatformPreferences resolveLinuxPreferences(const LinuxSettingValues& values, const QStringList& languages);

}  // namespace toolkit::ui
