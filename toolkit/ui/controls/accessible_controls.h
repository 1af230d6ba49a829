#pragma once

namespace toolkit::ui {

// Registers the accessible interfaces of the painted controls whose role or
// state Qt's own do not give: the filled button (busy), the progress
// indicators (progress bar with a value), the tab bar (page tab list with
// page tabs) and the list row (button or list item). Their constructors call
// it; later calls do nothing.
void installControlsAccessibility();

}  // namespace toolkit::ui
