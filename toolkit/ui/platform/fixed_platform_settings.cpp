/*
 * Publishes hand-given preferences in the constructor before marking itself ready, so a ready
 * object already holds them.
 */
#include "toolkit/ui/platform/fixed_platform_settings.h"

namespace toolkit::ui {

FixedPlatformSettings::FixedPlatformSettings(const PlatformPreferences& preferences, QObject* parent)
    : PlatformSettings(parent) {
  publish(preferences);
  markReady();
}

void FixedPlatformSettings::set(const PlatformPreferences& preferences) { publish(preferences); }

}  // namespace toolkit::ui

#include "moc_fixed_platform_settings.cpp"
