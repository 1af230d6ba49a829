/*
 * Builds the three themes from a brightness, a colour scheme and the Inter family, then overrides
 * single values. The dark and light themes share setShared() for the app bar and text roles and
 * attach their own AppColors; the TV theme is a changed copy of the finished dark one. The order
 * counts: ThemeData::fromScheme() makes a whole theme, so the overrides must come after it.
 */
#include "app/theme/app_themes.h"

#include <memory>

#include "app/theme/app_colors.h"
#include "toolkit/ui/theme/bundled_fonts.h"

namespace morvane {
namespace {

using toolkit::ui::Brightness;
using toolkit::ui::ColourScheme;
using toolkit::ui::TextStyle;
using toolkit::ui::ThemeData;

// This QColor constructor ignores the alpha bits, so six hex digits give an opaque colour.
const QColor kWhite(0xFFFFFF);
const QColor kSlate900(0x0F172A);
const QColor kAccent(0x0EA5E9);
const QColor kCyan(0x00F0FF);
const QColor kAlert(0xFF2D55);

// Alpha runs from 0 to 255: 20 is about 8 % white and 10 about 4 %, so what lies behind shows
// through.
QColor whiteWithAlpha(int alpha) { return QColor(255, 255, 255, alpha); }

// Starts from the toolkit's dark scheme, so roles not set here keep the toolkit's colours. Unlike
// in the light scheme, what stands on primary and error is black.
ColourScheme darkScheme() {
  ColourScheme scheme = ColourScheme::dark();
  scheme.primary = kCyan;
  scheme.onPrimary = QColor::fromRgb(0x000000);
  scheme.secondary = QColor::fromRgb(0x00FF87);
  scheme.onSecondary = QColor::fromRgb(0x000000);
  scheme.error = kAlert;
  scheme.onError = QColor::fromRgb(0x000000);
  scheme.surface = QColor::fromRgb(0x0D1120);
  scheme.onSurface = kWhite;
  return scheme;
}

ColourScheme lightScheme() {
  ColourScheme scheme = ColourScheme::light();
  scheme.primary = kAccent;
  scheme.onPrimary = kWhite;
  scheme.secondary = QColor::fromRgb(0x059669);
  scheme.onSecondary = QColor::fromRgb(0x000000);
  scheme.error = kAlert;
  scheme.onError = kWhite;
  scheme.surface = kWhite;
  scheme.onSurface = kSlate900;
  return scheme;
}

TextStyle appBarTitle(const QColor& colour) {
  return {.family = toolkit::ui::fonts::inter, .size = 17, .weight = 600, .letterSpacing = 0.3, .colour = colour};
}

// What both themes set the same way, in their own text colours.
void setShared(ThemeData& theme, const QColor& strong, const QColor& bodyLarge, const QColor& bodyMedium,
               const QColor& bodySmall) {
  // With no fill and no elevation the page background shows through the bar, so the title takes
  // the strong colour that reads against the page.
  theme.appBar.background = Qt::transparent;
  theme.appBar.elevation = 0;
  theme.appBar.foreground = strong;
  theme.appBar.centreTitle = true;
  theme.appBar.title = appBarTitle(strong);

  theme.text.titleLarge.colour = strong;
  theme.text.titleLarge.weight = 700;
  theme.text.titleLarge.letterSpacing = 0.2;
  theme.text.titleMedium.colour = strong;
  theme.text.titleMedium.weight = 600;
  theme.text.bodyLarge.colour = bodyLarge;
  theme.text.bodyMedium.colour = bodyMedium;
  theme.text.bodySmall.colour = bodySmall;
  theme.text.bodySmall.size = 12;
  theme.text.labelSmall.colour = QColor::fromRgb(0x64748B);
  theme.text.labelSmall.size = 11;
  theme.text.labelSmall.letterSpacing = 0.8;
}

ThemeData makeDarkTheme() {
  ThemeData theme = ThemeData::fromScheme(Brightness::Dark, darkScheme(), toolkit::ui::fonts::inter);
  theme.pageBackground = QColor::fromRgb(0x030712);
  setShared(theme, kWhite, QColor::fromRgb(0xE2E8F0), QColor::fromRgb(0xCBD5E1), QColor::fromRgb(0x94A3B8));
  theme.divider = {.colour = whiteWithAlpha(20), .thickness = 1};
  theme.listRow.iconColour = QColor::fromRgb(0x475569);
  theme.listRow.textColour = QColor::fromRgb(0xE2E8F0);
  theme.listRow.tileColour = Qt::transparent;

  // The field and button values below reach the dark theme and the TV theme copied from it; the
  // light theme keeps what fromScheme() gave.
  auto& field = theme.textField;
  field.filled = true;
  field.fill = whiteWithAlpha(10);
  field.contentPadding = {18, 16, 18, 16};
  field.hintColour = QColor::fromRgb(0x475569);
  field.labelBehaviour = toolkit::ui::TextFieldStyle::FloatingLabel::Auto;
  field.cornerRadius = 14;
  field.border = {};
  field.enabledBorder = {whiteWithAlpha(20), 1};
  field.focusedBorder = {kCyan, 1.5};
  field.errorBorder = {kAlert, 1};

  auto& button = theme.filledButton;
  button.background = kAccent;
  button.foreground = kWhite;
  button.text = {.family = toolkit::ui::fonts::inter, .size = 16, .weight = 700, .letterSpacing = 0.4,
                 .colour = kWhite};
  button.fullWidth = true;
  button.minHeight = 52;
  button.cornerRadius = 14;

  theme.setExtension(std::make_shared<AppColors>(AppColors::dark()));
  return theme;
}

ThemeData makeLightTheme() {
  ThemeData theme = ThemeData::fromScheme(Brightness::Light, lightScheme(), toolkit::ui::fonts::inter);
  theme.pageBackground = QColor::fromRgb(0xF1F5F9);
  setShared(theme, kSlate900, QColor::fromRgb(0x1E293B), QColor::fromRgb(0x334155), QColor::fromRgb(0x475569));
  theme.divider = {.colour = QColor::fromRgb(0xE2E8F0), .thickness = 1};
  theme.setExtension(std::make_shared<AppColors>(AppColors::light()));
  return theme;
}

// Copies the one darkTheme() object rather than making another, so both carry the same colour set.
// Only theme.text is scaled: bodySmall goes from 12 to 12 * 1.4 = 16.8, while the app bar title
// stays at 17. Line height grows by the same factor to keep its proportion to the text.
ThemeData makeTvTheme() {
  ThemeData theme = darkTheme();
  // Letter spacing stays: it is a fixed gap, not a part of the size.
  theme.text.forEach([](TextStyle& role) {
    role.colour = kWhite;
    role.size *= 1.4;
    role.lineHeight *= 1.4;
  });
  return theme;
}

}  // namespace

const ThemeData& darkTheme() {
  static const ThemeData theme = makeDarkTheme();
  return theme;
}

const ThemeData& lightTheme() {
  static const ThemeData theme = makeLightTheme();
  return theme;
}

// The first call also makes the dark theme if nothing has asked for it yet. C++ runs a local
// static's initialiser once, even when several threads call.
const ThemeData& tvTheme() {
  static const ThemeData theme = makeTvTheme();
  return theme;
}

}  // namespace morvane
