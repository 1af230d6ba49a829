/*
 * Keeps the scope mark as a dynamic property on the widget and searches the tree anew on each
 * call, so showing, hiding or raising a layer takes effect at once.
 */
#include "toolkit/ui/focus/focus_scope.h"

#include <QWidget>

namespace toolkit::ui {
namespace {

constexpr char kFocusScopeProperty[] = "toolkit.ui.focusScope";

// Depth first from the top: a scope deep inside a higher sibling beats a lower sibling, and of
// nested scopes the outer wins.
QWidget* topmostScopeAmong(QWidget* parent) {
  // Children are listed bottom to top: raise() moves a child to the end.
  const QObjectList& children = parent->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* child = qobject_cast<QWidget*>(*it);
    if (!child || child->isWindow() || !child->isVisible()) continue;
    if (isFocusScope(child)) return child;
    if (QWidget* inner = topmostScopeAmong(child)) return inner;
  }
  return nullptr;
}

}  // namespace

void markAsFocusScope(QWidget* widget) { widget->setProperty(kFocusScopeProperty, true); }

bool isFocusScope(const QWidget* widget) { return widget->property(kFocusScopeProperty).toBool(); }

QWidget* activeFocusScope(QWidget* window) { return topmostScopeAmong(window); }

}  // namespace toolkit::ui
