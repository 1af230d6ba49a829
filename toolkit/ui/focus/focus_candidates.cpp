/*
 * Collects the widgets an arrow may reach, afresh for each move and within the active focus scope
 * if there is one, then measures each against the origin to find the nearest.
 */
#include "toolkit/ui/focus/focus_candidates.h"

#include <QSet>
#include <QWidget>

#include "toolkit/ui/focus/focus_scope.h"
#include "toolkit/ui/focus/spatial_distance.h"

namespace toolkit::ui {
namespace {

bool takesKeyboardFocus(const QWidget* widget) {
  // isVisible() stays true for a widget scrolled out of its area, so such widgets remain
  // reachable.
  return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy() &&
         widget->isVisible() && widget->isEnabled() && !widget->size().isEmpty();
}

}  // namespace

std::vector<QWidget*> focusCandidates(QWidget* window) {
  std::vector<QWidget*> accepting;
  QSet<const QWidget*> containers;
  QWidget* scope = activeFocusScope(window);
  QWidget* searched = scope ? scope : window;
  for (QWidget* widget : searched->findChildren<QWidget*>()) {
    if (widget->window() != window || !takesKeyboardFocus(widget)) continue;
    accepting.push_back(widget);
    for (const QWidget* up = widget->parentWidget(); up && up != searched; up = up->parentWidget()) {
      containers.insert(up);
    }
  }
  // Done after the loop, because a container is listed before the children that rule it out.
  std::erase_if(accepting, [&](QWidget* widget) { return containers.contains(widget); });
  return accepting;
}

QRectF rectInWindow(const QWidget* widget) {
  return QRectF(widget->mapTo(widget->window(), QPoint(0, 0)), QSizeF(widget->size()));
}

QWidget* nearestFocusCandidate(QWidget* window, const QWidget* from, const QRectF& origin,
                               FocusDirection direction) {
  QWidget* nearest = nullptr;
  double nearestDistance = 0;
  for (QWidget* candidate : focusCandidates(window)) {
    // An ancestor can still be listed when `from` itself takes no Tab focus and so did not rule it
    // out.
    if (from && (candidate == from || candidate->isAncestorOf(from))) continue;
    const auto distance = spatialDistance(origin, rectInWindow(candidate), direction);
    if (distance && (!nearest || *distance < nearestDistance)) {
      nearest = candidate;
      nearestDistance = *distance;
    }
  }
  return nearest;
}

}  // namespace toolkit::ui
