#pragma once

#include <optional>

class QKeyEvent;

namespace toolkit::ui {

// A direction on screen: Left is always towards the left edge of the window,
// whatever the layout direction, as a remote's arrows are.
enum class FocusDirection { Left, Right, Up, Down };

// The direction of a plain arrow key (no modifier other than the keypad's);
// nothing for any other key, so Shift+Left still extends a selection.
std::optional<FocusDirection> focusDirectionOf(const QKeyEvent& event);

bool isHorizontal(FocusDirection direction);

}  // namespace toolkit::ui
