#pragma once

#include <QCoroTask>

#include "app/settings/theme_mode.h"
#include "app/shell/state/method_state_holder.h"

namespace morvane {

// The theme mode the user chose: system (follow the platform), light or
// dark; system until a stored choice is read. One per process.
class ThemeBloc : public MethodStateHolder<ThemeMode> {
 public:
  ThemeBloc();

  // Applies a stored "system", "light" or "dark". Any other text, nothing
  // stored, or a store that cannot be read leaves the mode as it is.
  QCoro::Task<> loadThemeMode();

  // Shows the mode at once, then stores it; ends when the write has. A write
  // that fails keeps the mode for this run only.
  QCoro::Task<> setThemeMode(ThemeMode mode);
};

}  // namespace morvane
