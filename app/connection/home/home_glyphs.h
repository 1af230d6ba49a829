/*
 * Names the home page's icons as glyph code points, inline and constexpr so that the files
 * including them share one definition; the header takes its menu and settings icons from here.
 */
#pragma once

#include "toolkit/ui/controls/glyph.h"

namespace morvane::home_glyphs {

inline constexpr toolkit::ui::Glyph menu{0xe5d2};
inline constexpr toolkit::ui::Glyph sliders{0xe429};
inline constexpr toolkit::ui::Glyph globe{0xe80b};
inline constexpr toolkit::ui::Glyph chevronRight{0xe5cc};
inline constexpr toolkit::ui::Glyph arrowUp{0xe5d8};
inline constexpr toolkit::ui::Glyph arrowDown{0xe5db};
inline constexpr toolkit::ui::Glyph speedometer{0xe9e4};
inline constexpr toolkit::ui::Glyph devices{0xe1b1};
inline constexpr toolkit::ui::Glyph gear{0xe8b8};

}  // namespace morvane::home_glyphs
