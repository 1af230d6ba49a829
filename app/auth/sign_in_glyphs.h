/*
 * Names the icons' code points as compile-time constants; they lie in Unicode's private use area,
 * so they show the intended picture only when drawn with the icon font.
 */
#pragma once

#include "toolkit/ui/controls/glyph.h"

// The Material icons the sign-in screens show.
namespace morvane::sign_in_glyphs {

inline constexpr toolkit::ui::Glyph envelope{0xe0e1};
inline constexpr toolkit::ui::Glyph padlock{0xe899};
inline constexpr toolkit::ui::Glyph openPadlock{0xe898};
inline constexpr toolkit::ui::Glyph addPerson{0xe7fe};
inline constexpr toolkit::ui::Glyph information{0xe88e};
inline constexpr toolkit::ui::Glyph lockReset{0xeade};
inline constexpr toolkit::ui::Glyph openedMail{0xe151};
inline constexpr toolkit::ui::Glyph mail{0xe158};

}  // namespace morvane::sign_in_glyphs
