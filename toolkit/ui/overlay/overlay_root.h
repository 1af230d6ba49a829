#pragma once

class QWidget;

namespace toolkit::ui {

// The root view that overlays opened from `anchor` cover: the nearest
// ancestor that holds a theme, else the anchor's window.
QWidget* overlayRoot(QWidget* anchor);

}  // namespace toolkit::ui
