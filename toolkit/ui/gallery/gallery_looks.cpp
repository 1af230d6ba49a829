/*
 * Builds two named looks by the same steps: start from a stock scheme, replace its colours, derive
 * a theme from it, then override single theme values. The dark look goes on to restyle text
 * fields, filled buttons and list rows, while the light look keeps what ThemeData::fromScheme()
 * gives for those.
 */
#include "toolkit/ui/gallery/gallery_looks.h"

namespace toolkit::ui {
namespace {

// `alpha` runs from 0 to 255: 10 is about 4 % white and 20 about 8 %, so the field's fill and the
// thin lines lighten whatever lies beneath them.
QColor whiteWithAlpha(int alpha) { return QColor(255, 255, 255, alpha); }

}  // namespace

Look galleryDarkLook() {
  ColourScheme colours = ColourScheme::dark();
  colours.primary = QColor(0x00, 0xF0, 0xFF);
  colours.onPrimary = QColor(0x00, 0x00, 0x00);
  colours.secondary = QColor(0x00, 0xFF, 0x87);
  colours.onSecondary = QColor(0x00, 0x00, 0x00);
  colours.error = QColor(0xFF, 0x2D, 0x55);
  colours.onError = QColor(0x00, 0x00, 0x00);
  colours.surface = QColor(0x0D, 0x11, 0x20);
  colours.onSurface = QColor(0xFF, 0xFF, 0xFF);
  colours.surfaceVariant = QColor(0x1F, 0x29, 0x37);
  colours.onSurfaceVariant = QColor(0x94, 0xA3, 0xB8);
  colours.outline = QColor(0x64, 0x74, 0x8B);
  colours.outlineVariant = QColor(0x2D, 0x2D, 0x45);
  // The theme is derived from the scheme as it stands here, so scheme colours are replaced above
  // this call and theme values below it.
  ThemeData theme = ThemeData::fromScheme(Brightness::Dark, colours);
  theme.pageBackground = QColor(0x03, 0x07, 0x12);

  theme.text.titleLarge.weight = 700;
  theme.text.titleLarge.letterSpacing = 0.2;
  theme.text.titleMedium.weight = 600;
  theme.text.bodyLarge.colour = QColor(0xE2, 0xE8, 0xF0);
  theme.text.bodyMedium.colour = QColor(0xCB, 0xD5, 0xE1);
  theme.text.bodySmall.colour = QColor(0x94, 0xA3, 0xB8);
  theme.text.bodySmall.size = 12;
  theme.text.labelSmall.colour = QColor(0x64, 0x74, 0x8B);
  theme.text.labelSmall.size = 11;
  theme.text.labelSmall.letterSpacing = 0.8;

  // A second blue beside `colours.primary`: it colours the floating label and the button, while
  // the focused border uses primary. The light look has this same value as its primary.
  const QColor accent(0x0E, 0xA5, 0xE9);
  TextFieldStyle& field = theme.textField;
  field.filled = true;
  field.fill = whiteWithAlpha(10);
  field.contentPadding = {18, 16, 18, 16};
  field.hintColour = QColor(0x47, 0x55, 0x69);
  field.label.colour = QColor(0x6B, 0x72, 0x80);
  field.label.size = 14;
  field.floatingLabel.colour = accent;
  field.floatingLabel.size = 13;
  field.cornerRadius = 14;
  // No plain border is given; the enabled, focused and error states each bring their own.
  field.border = {};
  field.enabledBorder = {whiteWithAlpha(20), 1};
  field.focusedBorder = {colours.primary, 1.5};
  field.errorBorder = {colours.error, 1};

  FilledButtonStyle& button = theme.filledButton;
  button.background = accent;
  button.foreground = Qt::white;
  button.text.colour = Qt::white;
  button.text.size = 16;
  button.text.weight = 700;
  button.text.letterSpacing = 0.4;
  button.fullWidth = true;
  button.minHeight = 52;
  button.cornerRadius = 14;

  theme.listRow.iconColour = QColor(0x47, 0x55, 0x69);
  theme.listRow.textColour = QColor(0xE2, 0xE8, 0xF0);
  theme.divider = {whiteWithAlpha(20), 1};
  // The name ends up in picture file names such as controls-dark-ltr.png, which the gallery's test
  // expects.
  return {QStringLiteral("dark"), theme};
}

Look galleryLightLook() {
  ColourScheme colours = ColourScheme::light();
  colours.primary = QColor(0x0E, 0xA5, 0xE9);
  colours.onPrimary = QColor(0xFF, 0xFF, 0xFF);
  colours.secondary = QColor(0x05, 0x96, 0x69);
  colours.onSecondary = QColor(0x00, 0x00, 0x00);
  colours.error = QColor(0xFF, 0x2D, 0x55);
  colours.onError = QColor(0xFF, 0xFF, 0xFF);
  colours.surface = QColor(0xFF, 0xFF, 0xFF);
  colours.onSurface = QColor(0x0F, 0x17, 0x2A);
  colours.surfaceVariant = QColor(0xE2, 0xE8, 0xF0);
  colours.onSurfaceVariant = QColor(0x47, 0x55, 0x69);
  colours.outline = QColor(0x94, 0xA3, 0xB8);
  colours.outlineVariant = QColor(0xE2, 0xE8, 0xF0);
  ThemeData theme = ThemeData::fromScheme(Brightness::Light, colours);
  theme.pageBackground = QColor(0xF1, 0xF5, 0xF9);
  theme.text.titleLarge.weight = 700;
  theme.text.titleLarge.letterSpacing = 0.2;
  theme.text.titleMedium.weight = 600;
  theme.text.bodyLarge.colour = QColor(0x1E, 0x29, 0x3B);
  theme.text.bodyMedium.colour = QColor(0x33, 0x41, 0x55);
  theme.text.bodySmall.colour = QColor(0x47, 0x55, 0x69);
  theme.text.bodySmall.size = 12;
  theme.text.labelSmall.colour = QColor(0x64, 0x74, 0x8B);
  theme.text.labelSmall.size = 11;
  theme.text.labelSmall.letterSpacing = 0.8;
  // Opaque here, with the same value as outlineVariant, where the dark look uses translucent
  // white.
  theme.divider = {QColor(0xE2, 0xE8, 0xF0), 1};
  return {QStringLiteral("light"), theme};
}

}  // namespace toolkit::ui
