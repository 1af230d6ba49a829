/*
 * Makes the next settings state from a copy of the current one, moving in just the fields that the
 * change set holds.
 */
#include "app/settings/settings_state.h"

#include <utility>

namespace morvane {

SettingsState SettingsState::copyWith(SettingsStateChanges changes) const {
  SettingsState next = *this;
  if (changes.status) next.status = *changes.status;
  if (changes.settings) next.settings = std::move(*changes.settings);
  if (changes.devices) next.devices = std::move(*changes.devices);
  if (changes.sessions) next.sessions = std::move(*changes.sessions);
  // Assigned with no test, so an unset error clears the old one.
  next.error = std::move(changes.error);
  if (changes.success) next.success = *changes.success;
  return next;
}

}  // namespace morvane
