/*
 * Holds the last known preferences and a ready flag that is never reset, and signals only when one
 * of them really changes.
 */
#include "toolkit/ui/platform/platform_settings.h"

namespace toolkit::ui {

PlatformSettings::PlatformSettings(QObject* parent) : QObject(parent) {}

void PlatformSettings::publish(const PlatformPreferences& preferences) {
  if (preferences == preferences_) return;
  // Stored before the signal, so a slot that calls preferences() already reads the new values.
  preferences_ = preferences;
  emit changed(preferences_);
}

void PlatformSettings::markReady() {
  if (ready_) return;
  ready_ = true;
  emit ready();
}

}  // namespace toolkit::ui

#include "moc_platform_settings.cpp"
