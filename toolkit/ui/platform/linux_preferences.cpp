/*
 * Turns raw values from the portal and kdeglobals into preferences, with no state of its own. Each
 * helper judges its own input and falls back to a default, so one malformed setting does not spoil
 * the others. Only the animation switch and KDE's factor are weighed together.
 */
#include "toolkit/ui/platform/linux_preferences.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace toolkit::ui {
namespace {

// GNOME offers text scaling from half to three times the designed size;
// anything outside is a broken setting, not a wish.
constexpr double kSmallestTextScale = 0.5;
constexpr double kLargestTextScale = 3.0;

bool isInteger(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
      return true;
    default:
      return false;
  }
}

std::optional<double> numberIn(const QVariant& value) {
  bool ok = false;
  const double number = value.toDouble(&ok);
  // A bool would convert to 1 or 0 and a NaN would pass std::clamp unchanged, so both count as no
  // number. Text is accepted, as an INI file yields strings: "0" becomes 0.
  if (!ok || !std::isfinite(number) || value.typeId() == QMetaType::Bool) return std::nullopt;
  return number;
}

ColorSchemePreference colorSchemeOf(const QVariant& value) {
  if (!isInteger(value)) return ColorSchemePreference::NoPreference;
  switch (value.toLongLong()) {
    case 1:
      return ColorSchemePreference::Dark;
    case 2:
      return ColorSchemePreference::Light;
    default:
      return ColorSchemePreference::NoPreference;
  }
}

bool reducedMotionOf(const QVariant& enableAnimations, const QVariant& kdeFactor) {
  // Only a real bool decides here; the text "false" or an invalid value leaves it to KDE's factor.
  if (enableAnimations.typeId() == QMetaType::Bool) return !enableAnimations.toBool();
  const auto factor = numberIn(kdeFactor);
  return factor && *factor <= 0;
}

double textScaleOf(const QVariant& value) {
  const auto scale = numberIn(value);
  // Zero gives 1.0 rather than the lower bound, while 0.1 is clamped to 0.5.
  if (!scale || *scale <= 0) return 1.0;
  return std::clamp(*scale, kSmallestTextScale, kLargestTextScale);
}

}  // namespace

PlatformPreferences resolveLinuxPreferences(const LinuxSettingValues& values, const QStringList& languages) {
  PlatformPreferences preferences;
  preferences.languages = languages;
  preferences.colorScheme = colorSchemeOf(values.colorScheme);
  preferences.reducedMotion = reducedMotionOf(values.enableAnimations, values.kdeAnimationDurationFactor);
  preferences.textScale = textScaleOf(values.textScalingFactor);
  return preferences;
}

}  // namespace toolkit::ui
