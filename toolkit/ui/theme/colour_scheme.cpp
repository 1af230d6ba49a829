/*
 * Holds the light and dark preset schemes and blends two schemes colour by colour. The presets are
 * fixed tables; lerp() hands each pair of colours, with the same t, to the QColor function of
 * lerp.h. All three functions name every field of the struct: one left out would still compile but
 * be an invalid QColor, so a new colour needs a line in each.
 */
#include "toolkit/ui/theme/colour_scheme.h"

#include "toolkit/ui/theme/lerp.h"

namespace toolkit::ui {

// The inverse accent ties the presets together: inversePrimary here is the primary of dark(), and
// the other way round, so a change to one primary belongs in the other preset too.
ColourScheme ColourScheme::light() {
  return {
      .primary = QColor(0x67, 0x50, 0xA4),
      .onPrimary = QColor(0xFF, 0xFF, 0xFF),
      .secondary = QColor(0x62, 0x5B, 0x71),
      .onSecondary = QColor(0xFF, 0xFF, 0xFF),
      .error = QColor(0xB3, 0x26, 0x1E),
      .onError = QColor(0xFF, 0xFF, 0xFF),
      .surface = QColor(0xFF, 0xFB, 0xFE),
      .onSurface = QColor(0x1C, 0x1B, 0x1F),
      .surfaceVariant = QColor(0xE7, 0xE0, 0xEC),
      .onSurfaceVariant = QColor(0x49, 0x45, 0x4F),
      .outline = QColor(0x79, 0x74, 0x7E),
      .outlineVariant = QColor(0xCA, 0xC4, 0xD0),
      .inverseSurface = QColor(0x31, 0x30, 0x33),
      .onInverseSurface = QColor(0xF4, 0xEF, 0xF4),
      .inversePrimary = QColor(0xD0, 0xBC, 0xFF),
      .shadow = QColor(0, 0, 0),
      .scrim = QColor(0, 0, 0),
  };
}

// The dark surface is the colour that light() uses for onSurface. Shadow and scrim are opaque
// black in both presets, so a fade between them leaves these two unchanged.
ColourScheme ColourScheme::dark() {
  return {
      .primary = QColor(0xD0, 0xBC, 0xFF),
      .onPrimary = QColor(0x38, 0x1E, 0x72),
      .secondary = QColor(0xCC, 0xC2, 0xDC),
      .onSecondary = QColor(0x33, 0x2D, 0x41),
      .error = QColor(0xF2, 0xB8, 0xB5),
      .onError = QColor(0x60, 0x14, 0x10),
      .surface = QColor(0x1C, 0x1B, 0x1F),
      .onSurface = QColor(0xE6, 0xE1, 0xE5),
      .surfaceVariant = QColor(0x49, 0x45, 0x4F),
      .onSurfaceVariant = QColor(0xCA, 0xC4, 0xD0),
      .outline = QColor(0x93, 0x8F, 0x99),
      .outlineVariant = QColor(0x49, 0x45, 0x4F),
      .inverseSurface = QColor(0xE6, 0xE1, 0xE5),
      .onInverseSurface = QColor(0x31, 0x30, 0x33),
      .inversePrimary = QColor(0x67, 0x50, 0xA4),
      .shadow = QColor(0, 0, 0),
      .scrim = QColor(0, 0, 0),
  };
}

// The using-declaration is needed because the member lerp would otherwise hide the free functions.
// From light() to dark() at t = 0.5, primary goes from (103, 80, 164) and (208, 188, 255) to (156,
// 134, 210), halves rounded up. At t = 0 or 1 the result equals a or b.
ColourScheme ColourScheme::lerp(const ColourScheme& a, const ColourScheme& b, double t) {
  using toolkit::ui::lerp;
  return {
      .primary = lerp(a.primary, b.primary, t),
      .onPrimary = lerp(a.onPrimary, b.onPrimary, t),
      .secondary = lerp(a.secondary, b.secondary, t),
      .onSecondary = lerp(a.onSecondary, b.onSecondary, t),
      .error = lerp(a.error, b.error, t),
      .onError = lerp(a.onError, b.onError, t),
      .surface = lerp(a.surface, b.surface, t),
      .onSurface = lerp(a.onSurface, b.onSurface, t),
      .surfaceVariant = lerp(a.surfaceVariant, b.surfaceVariant, t),
      .onSurfaceVariant = lerp(a.onSurfaceVariant, b.onSurfaceVariant, t),
      .outline = lerp(a.outline, b.outline, t),
      .outlineVariant = lerp(a.outlineVariant, b.outlineVariant, t),
      .inverseSurface = lerp(a.inverseSurface, b.inverseSurface, t),
      .onInverseSurface = lerp(a.onInverseSurface, b.onInverseSurface, t),
      .inversePrimary = lerp(a.inversePrimary, b.inversePrimary, t),
      .shadow = lerp(a.shadow, b.shadow, t),
      .scrim = lerp(a.scrim, b.scrim, t),
  };
}

}  // namespace toolkit::ui
