#pragma once

#include <QColor>

namespace toolkit::ui {

// The colours of the Material 3 scheme that the controls paint with. The
// presets are Material's baseline; an app replaces what its themes set.
struct ColourScheme {
  QColor primary;
  QColor onPrimary;
  QColor secondary;
  QColor onSecondary;
  QColor error;
  QColor onError;
  QColor surface;
  QColor onSurface;
  QColor surfaceVariant;    // tracks, unfilled parts of progress
  QColor onSurfaceVariant;  // secondary text, hints, inactive icons
  QColor outline;           // borders of unchecked boxes, text fields
  QColor outlineVariant;    // dividers
  QColor inverseSurface;    // snack bars
  QColor onInverseSurface;
  QColor inversePrimary;  // snack bar actions
  QColor shadow;
  QColor scrim;  // the barrier behind dialogs and sheets

  static ColourScheme light();
  static ColourScheme dark();
  static ColourScheme lerp(const ColourScheme& a, const ColourScheme& b, double t);
  bool operator==(const ColourScheme&) const = default;
};

}  // namespace toolkit::ui
