/*
 * Builds a complete theme from a colour scheme, blends two themes and enlarges a theme's text. The
 * text roles are made first, and the component styles then take copies of them and of the scheme's
 * colours. Because they are copies, a later change to the roles or colours of a finished theme
 * does not reach its components. Blending and text scaling return new themes and leave their
 * inputs alone, which lets ThemeHost keep unscaled themes and derive the shown one from them.
 */
#include "toolkit/ui/theme/theme_data.h"

#include "toolkit/ui/theme/lerp.h"
#include "toolkit/ui/theme/with_alpha.h"

namespace toolkit::ui {

ThemeData ThemeData::material3(Brightness brightness, const QString& fontFamily) {
  return fromScheme(brightness, brightness == Brightness::Dark ? ColourScheme::dark() : ColourScheme::light(),
                    fontFamily);
}

ThemeData ThemeData::fromScheme(Brightness brightness, const ColourScheme& colours,
                                const QString& fontFamily) {
  ThemeData theme;
  theme.brightness = brightness;
  theme.colours = colours;
  theme.pageBackground = colours.surface;
  theme.fontFamily = fontFamily;
  theme.text = TextRoles::material3(fontFamily, colours.onSurface);

  theme.appBar = {.background = colours.surface,
                  .elevation = 0,
                  .foreground = colours.onSurface,
                  .centreTitle = false,
                  .title = theme.text.titleLarge,
                  .height = 64};

  // The roles arrive in the onSurface colour, so each text that needs another colour is copied and
  // recoloured here, leaving the shared role as it was.
  TextStyle floatingLabel = theme.text.bodySmall;
  floatingLabel.colour = colours.onSurfaceVariant;
  TextStyle label = theme.text.bodyLarge;
  label.colour = colours.onSurfaceVariant;
  TextStyle errorText = theme.text.bodySmall;
  errorText.colour = colours.error;
  theme.textField = {.filled = false,
                     .fill = colours.surfaceVariant,
                     .contentPadding = {16, 16, 16, 16},
                     .text = theme.text.bodyLarge,
                     .label = label,
                     .floatingLabel = floatingLabel,
                     .hintColour = colours.onSurfaceVariant,
                     .errorText = errorText,
                     .labelBehaviour = TextFieldStyle::FloatingLabel::Auto,
                     .cornerRadius = 4,
                     .border = {withAlpha(colours.onSurface, 0.12), 1},
                     .enabledBorder = {colours.outline, 1},
                     .focusedBorder = {colours.primary, 2},
                     .errorBorder = {colours.error, 1}};

  // Carries onPrimary, the same colour as the button's foreground below. The corner radius of 20
  // is half the minimum height of 40, so a button of that height has fully rounded ends.
  TextStyle buttonText = theme.text.labelLarge;
  buttonText.colour = colours.onPrimary;
  theme.filledButton = {.background = colours.primary,
                        .foreground = colours.onPrimary,
                        .disabledBackground = withAlpha(colours.onSurface, 0.12),
                        .disabledForeground = withAlpha(colours.onSurface, 0.38),
                        .text = buttonText,
                        .fullWidth = false,
                        .minHeight = 40,
                        .cornerRadius = 20,
                        .padding = {24, 0, 24, 0}};

  theme.listRow = {.iconColour = colours.onSurfaceVariant,
                   .textColour = colours.onSurface,
                   .tileColour = Qt::transparent,
                   .contentPadding = {16, 0, 24, 0},
                   .minHeight = 56};
  theme.divider = {.colour = colours.outlineVariant, .thickness = 1};

  TextStyle snackText = theme.text.bodyMedium;
  snackText.colour = colours.onInverseSurface;
  theme.snackBar = {.background = colours.inverseSurface,
                    .content = snackText,
                    .actionColour = colours.inversePrimary,
                    .cornerRadius = 4};
  return theme;
}

// The using declaration is needed because the member named lerp would otherwise hide the free
// functions that blend colours. The result equals neither end in every case: an extension that
// only one side has is present at any t, even 0 or 1.
ThemeData ThemeData::lerp(const ThemeData& a, const ThemeData& b, double t) {
  using toolkit::ui::lerp;
  ThemeData theme;
  // Exactly 0.5 already counts as the new side, here and for the font family.
  theme.brightness = t < 0.5 ? a.brightness : b.brightness;
  theme.colours = ColourScheme::lerp(a.colours, b.colours, t);
  theme.pageBackground = lerp(a.pageBackground, b.pageBackground, t);
  theme.fontFamily = t < 0.5 ? a.fontFamily : b.fontFamily;
  theme.text = TextRoles::lerp(a.text, b.text, t);
  theme.appBar = AppBarStyle::lerp(a.appBar, b.appBar, t);
  theme.textField = TextFieldStyle::lerp(a.textField, b.textField, t);
  theme.filledButton = FilledButtonStyle::lerp(a.filledButton, b.filledButton, t);
  theme.listRow = ListRowStyle::lerp(a.listRow, b.listRow, t);
  theme.divider = DividerStyle::lerp(a.divider, b.divider, t);
  theme.snackBar = SnackBarStyle::lerp(a.snackBar, b.snackBar, t);
  // Walks the old theme's extensions and hands each its counterpart of the same type, or null when
  // the new theme has none.
  for (const auto& [type, extension] : a.extensions_) {
    const auto other = b.extensions_.find(type);
    theme.extensions_[type] =
        extension->lerp(other == b.extensions_.end() ? nullptr : other->second.get(), t);
  }
  // Adds those that only the new theme has, sharing the object instead of blending it. try_emplace
  // leaves the entries blended above untouched.
  for (const auto& [type, extension] : b.extensions_) theme.extensions_.try_emplace(type, extension);
  return theme;
}

// Multiplies whatever sizes the theme has now, so calls compound: 1.5 applied twice gives 2.25.
// Start from an unscaled theme. Heights, paddings and radii keep their values.
ThemeData ThemeData::withTextScale(double factor) const {
  if (factor == 1) return *this;
  ThemeData theme = *this;
  theme.text = text.scaled(factor);
  theme.appBar.title = appBar.title.scaled(factor);
  // Component texts are separate copies of the roles, so scaling the roles does not reach them. A
  // text style added to a component has to be listed here too. The pointers lead into the copy,
  // not into this theme.
  for (TextStyle* style : {&theme.textField.text, &theme.textField.label, &theme.textField.floatingLabel,
                           &theme.textField.errorText, &theme.filledButton.text, &theme.snackBar.content}) {
    *style = style->scaled(factor);
  }
  return theme;
}

// The key is the dynamic type of the object, read through the reference, so it matches
// extension<T>() only for that exact class and not for a base of it. The pointer must not be null.
// Themes compare extensions by pointer, so setting a new object with equal contents still makes
// the theme unequal to its former self.
void ThemeData::setExtension(std::shared_ptr<const ThemeExtension> extension) {
  const ThemeExtension& value = *extension;
  extensions_[std::type_index(typeid(value))] = std::move(extension);
}

}  // namespace toolkit::ui
