/*
 * Picks the parent widget of the anchor's theme host, or the anchor's window when there is no such
 * widget.
 */
#include "toolkit/ui/overlay/overlay_root.h"

#include <QWidget>

#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {

QWidget* overlayRoot(QWidget* anchor) {
  if (const ThemeHost* host = ThemeHost::of(anchor)) {
    if (auto* root = qobject_cast<QWidget*>(host->parent())) return root;
  }
  return anchor->window();
}

}  // namespace toolkit::ui
