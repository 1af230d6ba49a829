#pragma once

#include <QStringList>

namespace toolkit::ui {

// Whether the user asked for dark or light pages, or left it to the app.
enum class ColorSchemePreference { NoPreference, Dark, Light };

// What the platform says about the user.
struct PlatformPreferences {
  // Interface languages, most preferred first (BCP 47 names such as "de-CH").
  QStringList languages;
  ColorSchemePreference colorScheme = ColorSchemePreference::NoPreference;
  // The user turned animations off: animations jump to their end.
  bool reducedMotion = false;
  // Factor on every text size; 1 leaves them as designed.
  double textScale = 1.0;

  // Pages are dark only when asked for: no preference reads as light.
  bool prefersDark() const { return colorScheme == ColorSchemePreference::Dark; }

  bool operator==(const PlatformPreferences&) const = default;
};

}  // namespace toolkit::ui
