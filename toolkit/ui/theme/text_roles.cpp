/*
 * Builds the table of text roles and derives scaled and blended tables from it. The work on a
 * single role is left to TextStyle, and both derivations return a new table without touching their
 * input. scaled() reaches the roles through forEach(), while material3() and lerp() name them one
 * by one, so a new role needs a line in both and in the list of forEach().
 */
#include "toolkit/ui/theme/text_roles.h"

namespace toolkit::ui {
namespace {

// Size and line height stand side by side and are both doubles, so swapping them would compile.
// The line height is a length, not a factor: 16 with 24 means 1.5 times the size.
TextStyle role(const QString& family, const QColor& colour, double size, double lineHeight, int weight,
               double letterSpacing) {
  return {.family = family,
          .size = size,
          .weight = weight,
          .letterSpacing = letterSpacing,
          .lineHeight = lineHeight,
          .colour = colour};
}

}  // namespace

// Every role gets the same family and colour. titleSmall and labelLarge have equal numbers but
// stay separate roles, so an app can change one without the other.
TextRoles TextRoles::material3(const QString& family, const QColor& colour) {
  return {
      .displayLarge = role(family, colour, 57, 64, 400, -0.25),
      .displayMedium = role(family, colour, 45, 52, 400, 0),
      .displaySmall = role(family, colour, 36, 44, 400, 0),
      .headlineLarge = role(family, colour, 32, 40, 400, 0),
      .headlineMedium = role(family, colour, 28, 36, 400, 0),
      .headlineSmall = role(family, colour, 24, 32, 400, 0),
      .titleLarge = role(family, colour, 22, 28, 400, 0),
      .titleMedium = role(family, colour, 16, 24, 500, 0.15),
      .titleSmall = role(family, colour, 14, 20, 500, 0.1),
      .bodyLarge = role(family, colour, 16, 24, 400, 0.5),
      .bodyMedium = role(family, colour, 14, 20, 400, 0.25),
      .bodySmall = role(family, colour, 12, 16, 400, 0.4),
      .labelLarge = role(family, colour, 14, 20, 500, 0.1),
      .labelMedium = role(family, colour, 12, 16, 500, 0.5),
      .labelSmall = role(family, colour, 11, 16, 500, 0.5),
  };
}

// A factor of 1.5 turns bodyMedium's 14, 20 and 0.25 into 21, 30 and 0.375. Factors multiply when
// applied to a scaled table: 1.5 twice is 2.25.
TextRoles TextRoles::scaled(double factor) const {
  // forEach() hands out writable roles and is not const, so it runs on a copy.
  TextRoles roles = *this;
  roles.forEach([factor](TextStyle& style) { style = style.scaled(factor); });
  return roles;
}

// Roles are paired by name. A size of 14 going to 21 is 17.5 at t = 0.5 and stays fractional here;
// font() does the rounding.
TextRoles TextRoles::lerp(const TextRoles& a, const TextRoles& b, double t) {
  const auto between = [t](const TextStyle& from, const TextStyle& to) {
    return TextStyle::lerp(from, to, t);
  };
  return {
      .displayLarge = between(a.displayLarge, b.displayLarge),
      .displayMedium = between(a.displayMedium, b.displayMedium),
      .displaySmall = between(a.displaySmall, b.displaySmall),
      .headlineLarge = between(a.headlineLarge, b.headlineLarge),
      .headlineMedium = between(a.headlineMedium, b.headlineMedium),
      .headlineSmall = between(a.headlineSmall, b.headlineSmall),
      .titleLarge = between(a.titleLarge, b.titleLarge),
      .titleMedium = between(a.titleMedium, b.titleMedium),
      .titleSmall = between(a.titleSmall, b.titleSmall),
      .bodyLarge = between(a.bodyLarge, b.bodyLarge),
      .bodyMedium = between(a.bodyMedium, b.bodyMedium),
      .bodySmall = between(a.bodySmall, b.bodySmall),
      .labelLarge = between(a.labelLarge, b.labelLarge),
      .labelMedium = between(a.labelMedium, b.labelMedium),
      .labelSmall = between(a.labelSmall, b.labelSmall),
  };
}

}  // namespace toolkit::ui
