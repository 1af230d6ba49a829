/*
 * Converts a ThemeMode to its stored text and back; the reverse lookup compares against the
 * forward one's results, so the two directions cannot drift apart in spelling.
 */
#include "app/settings/theme_mode.h"

namespace morvane {

QString themeModeName(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::light:
      return QStringLiteral("light");
    case ThemeMode::dark:
      return QStringLiteral("dark");
    case ThemeMode::system:
      break;
  }
  return QStringLiteral("system");
}

std::optional<ThemeMode> themeModeFromName(const QString& name) {
  for (const ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark}) {
    if (name == themeModeName(mode)) return mode;
  }
  return std::nullopt;
}

}  // namespace morvane
