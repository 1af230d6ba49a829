#pragma once

#include <memory>

namespace toolkit::ui {

// A set of the app's own values carried by a theme (the app's colour set is
// one), looked up by its type: theme.extension<AppColors>(). The theme
// cross-fade calls lerp on the extensions of the old and the new theme that
// have the same type.
class ThemeExtension {
 public:
  virtual ~ThemeExtension() = default;

  // The set between this one (t = 0) and other (t = 1); this one unchanged
  // when other is null or of another type.
  virtual std::shared_ptr<const ThemeExtension> lerp(const ThemeExtension* other, double t) const = 0;
};

}  // namespace toolkit::ui
