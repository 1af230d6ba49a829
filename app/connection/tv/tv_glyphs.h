/*
 * Names the code points of the icons that the TV widgets paint, so that the painting code refers
 * to a glyph by name and never by number.
 */
#pragma once

#include "toolkit/ui/controls/glyph.h"

namespace morvane::tv_glyphs {

inline constexpr toolkit::ui::Glyph shield{0xe32a};
inline constexpr toolkit::ui::Glyph gear{0xe8b8};
inline constexpr toolkit::ui::Glyph pin{0xe0c8};
inline constexpr toolkit::ui::Glyph power{0xe8ac};
inline constexpr toolkit::ui::Glyph upload{0xe2c6};
inline constexpr toolkit::ui::Glyph download{0xe2c4};
inline constexpr toolkit::ui::Glyph speedometer{0xe9e4};
inline constexpr toolkit::ui::Glyph globe{0xe80b};
inline constexpr toolkit::ui::Glyph devices{0xe1b1};

}  // namespace morvane::tv_glyphs
