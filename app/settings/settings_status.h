#pragma once

#include <QString>

namespace morvane {

// Where the settings holder is: loading a list or the settings, saving a
// password change or deletion, or done.
enum class SettingsStatus { initial, loading, loaded, saving };

// "SettingsStatus." followed by the value's name.
QString toString(SettingsStatus status);

}  // namespace morvane
