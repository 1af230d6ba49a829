#pragma once

#include "toolkit/ui/theme/theme_data.h"

namespace morvane {

// The app's three themes, in "Inter" with the toolkit's Material 3
// components. Each is made once: the same object on every call, so that
// themes compare equal by their colour sets too.
const toolkit::ui::ThemeData& darkTheme();
const toolkit::ui::ThemeData& lightTheme();
// The dark theme with every text role white and 1.4 times its size, to be
// read from across a room.
const toolkit::ui::ThemeData& tvTheme();

}  // namespace morvane
