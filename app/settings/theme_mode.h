#pragma once

#include <QString>
#include <optional>

namespace morvane {

enum class ThemeMode { system, light, dark };

// "system", "light" or "dark": the text a mode is stored as.
QString themeModeName(ThemeMode mode);

// The mode whose name is exactly `name`; none for any other text.
std::optional<ThemeMode> themeModeFromName(const QString& name);

}  // namespace morvane
