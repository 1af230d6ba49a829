/*
 * Maps a status to its qualified name; a value outside the four enumerators passes the switch and
 * gives a null string.
 */
#include "app/settings/settings_status.h"

namespace morvane {

QString toString(SettingsStatus status) {
  switch (status) {
    case SettingsStatus::initial: return QStringLiteral("SettingsStatus.initial");
    case SettingsStatus::loading: return QStringLiteral("SettingsStatus.loading");
    case SettingsStatus::loaded: return QStringLiteral("SettingsStatus.loaded");
    case SettingsStatus::saving: return QStringLiteral("SettingsStatus.saving");
  }
  return {};
}

}  // namespace morvane
