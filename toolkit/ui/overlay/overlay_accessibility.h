#pragma once

namespace toolkit::ui {

// Gives the overlays their accessible roles: a modal layer is a modal
// dialog, the snack bar host an alert. Once per process; repeating it does nothing.
void installOverlayAccessibility();

}  // namespace toolkit::ui
