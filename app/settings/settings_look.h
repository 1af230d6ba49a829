#pragma once

#include <QFont>

#include "toolkit/ui/controls/glyph.h"

class QLabel;
class QWidget;

namespace toolkit::ui {
class ListRow;
}

namespace morvane {

namespace settings_glyphs {
inline constexpr toolkit::ui::Glyph lock{0xe897};
inline constexpr toolkit::ui::Glyph devices{0xe1b1};
inline constexpr toolkit::ui::Glyph history{0xe889};
inline constexpr toolkit::ui::Glyph supportAgent{0xf0e2};
inline constexpr toolkit::ui::Glyph shield{0xe9e0};
inline constexpr toolkit::ui::Glyph splitArrows{0xe0b6};
inline constexpr toolkit::ui::Glyph apps{0xe5c3};
inline constexpr toolkit::ui::Glyph wifi{0xe63e};
inline constexpr toolkit::ui::Glyph restart{0xf053};
inline constexpr toolkit::ui::Glyph cellularBars{0xe202};
inline constexpr toolkit::ui::Glyph shieldOutline{0xe32a};
inline constexpr toolkit::ui::Glyph openOutside{0xe89e};
inline constexpr toolkit::ui::Glyph fingerprint{0xe90d};
inline constexpr toolkit::ui::Glyph bell{0xe7f4};
inline constexpr toolkit::ui::Glyph bug{0xe868};
inline constexpr toolkit::ui::Glyph download{0xf090};
inline constexpr toolkit::ui::Glyph privacyTip{0xf0dc};
inline constexpr toolkit::ui::Glyph document{0xe873};
inline constexpr toolkit::ui::Glyph palette{0xe40a};
inline constexpr toolkit::ui::Glyph brightnessAuto{0xe1ab};
inline constexpr toolkit::ui::Glyph sun{0xe518};
inline constexpr toolkit::ui::Glyph moon{0xe51c};
inline constexpr toolkit::ui::Glyph logout{0xe9ba};
inline constexpr toolkit::ui::Glyph deleteForever{0xe92b};
inline constexpr toolkit::ui::Glyph chevronForward{0xe5cc};
inline constexpr toolkit::ui::Glyph back{0xe5c4};
inline constexpr toolkit::ui::Glyph phone{0xe32c};
}  // namespace settings_glyphs

namespace settings_look {
inline constexpr double kCardRadius = 14;
}  // namespace settings_look

// Inter at `size` logical pixels, scaled with the view's text scale.
QFont settingsFont(const QWidget* view, double size, bool bold = false);

// Puts a label's text at the leading edge of the layout, also when the
// text itself reads the other way (an English line in Arabic).
void alignToLeadingEdge(QLabel* label);

// Keeps the row's glyph and title in the app's text colours as the theme
// changes; destructive rows stay red.
void followAppColours(toolkit::ui::ListRow* row, bool destructive = false);

}  // namespace morvane
