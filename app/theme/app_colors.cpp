/*
 * Fills in the app's dark and light colour sets and finds or blends the one a widget paints with.
 * The theme carries a set as an extension, and of() copies it out. Both factories, the comparison
 * and the blend name the colours one by one, so a new colour belongs in all four: left out of the
 * blend, it would be an invalid QColor while a theme changes.
 */
#include "app/theme/app_colors.h"

#include "toolkit/ui/theme/lerp.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {

AppColors AppColors::dark() {
  AppColors colours;
  colours.background = QColor::fromRgb(0x0F0F1A);
  colours.surface = QColor::fromRgb(0x1A1A2E);
  colours.surfaceAlt = QColor::fromRgb(0x12121F);
  colours.elevated = QColor::fromRgb(0x1F2937);
  colours.border = QColor::fromRgb(0x2D2D45);
  colours.textPrimary = QColor::fromRgb(0xFFFFFF);
  colours.textSecondary = QColor::fromRgb(0x94A3B8);
  colours.textMuted = QColor::fromRgb(0x6B7280);
  return colours;
}

AppColors AppColors::light() {
  AppColors colours;
  colours.background = QColor::fromRgb(0xF1F5F9);
  colours.surface = QColor::fromRgb(0xFFFFFF);
  colours.surfaceAlt = QColor::fromRgb(0xF8FAFC);
  colours.elevated = QColor::fromRgb(0xE2E8F0);
  colours.border = QColor::fromRgb(0xE2E8F0);
  colours.textPrimary = QColor::fromRgb(0x0F172A);
  colours.textSecondary = QColor::fromRgb(0x475569);
  colours.textMuted = QColor::fromRgb(0x64748B);
  return colours;
}

AppColors AppColors::of(const QWidget* view) {
  const AppColors* colours = toolkit::ui::themeOf(view).extension<AppColors>();
  return colours ? *colours : dark();
}

bool AppColors::operator==(const AppColors& other) const {
  return background == other.background && surface == other.surface && surfaceAlt == other.surfaceAlt &&
         elevated == other.elevated && border == other.border && textPrimary == other.textPrimary &&
         textSecondary == other.textSecondary && textMuted == other.textMuted;
}

// The cast gives null for a null other as well as for another extension type, so both return a
// copy of this set. The local using is needed because the member lerp would otherwise hide the
// toolkit's function. At t = 0.5 a red of 0x0F and one of 0xF1 meet at (15 + 241) / 2 = 128, which
// is 0x80.
std::shared_ptr<const toolkit::ui::ThemeExtension> AppColors::lerp(const toolkit::ui::ThemeExtension* other,
                                                                   double t) const {
  const auto* to = dynamic_cast<const AppColors*>(other);
  if (!to) return std::make_shared<AppColors>(*this);
  using toolkit::ui::lerp;
  AppColors between;
  between.background = lerp(background, to->background, t);
  between.surface = lerp(surface, to->surface, t);
  between.surfaceAlt = lerp(surfaceAlt, to->surfaceAlt, t);
  between.elevated = lerp(elevated, to->elevated, t);
  between.border = lerp(border, to->border, t);
  between.textPrimary = lerp(textPrimary, to->textPrimary, t);
  between.textSecondary = lerp(textSecondary, to->textSecondary, t);
  between.textMuted = lerp(textMuted, to->textMuted, t);
  return std::make_shared<AppColors>(between);
}

}  // namespace morvane
