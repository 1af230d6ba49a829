#pragma once

#include <QColor>
#include <memory>

#include "toolkit/ui/theme/theme_extension.h"

class QWidget;

namespace morvane {

// The app's own colour set, carried by each of its themes; every screen
// paints with it.
class AppColors final : public toolkit::ui::ThemeExtension {
 public:
  QColor background;
  QColor surface;
  QColor surfaceAlt;
  QColor elevated;
  QColor border;
  QColor textPrimary;
  QColor textSecondary;
  QColor textMuted;

  static AppColors dark();
  static AppColors light();

  // The set of the view's current theme (between two sets while the theme
  // changes); the dark set when that theme carries none.
  static AppColors of(const QWidget* view);

  // Per channel from this set (t = 0) to other (t = 1); this set unchanged
  // when other is no AppColors.
  std::shared_ptr<const toolkit::ui::ThemeExtension> lerp(const toolkit::ui::ThemeExtension* other,
                                                          double t) const override;

  bool operator==(const AppColors& other) const;
};

}  // namespace morvane
