/*
 * Owns the routes in a vector whose back is the top. A change runs in a fixed order: aboutToChange
 * while the old stack stands, then the new stack, then the end of the removed routes, then
 * changed.
 */
#include "toolkit/ui/navigation/navigator.h"

#include <stdexcept>
#include <utility>

namespace toolkit::ui {

Navigator::Navigator(QObject* parent) : QObject(parent) {}

Navigator::~Navigator() {
  // Top first, as a pop would remove them.
  while (!stack_.empty()) stack_.pop_back();
}

void Navigator::go(std::unique_ptr<Route> route) {
  // Checked before the signal, so a refused call leaves both stack and listeners untouched.
  if (!route) throw std::invalid_argument("Navigator::go without a route");
  emit aboutToChange(NavigationKind::Go);
  // Set aside so that the new route is already on top while the old ones are destroyed, last
  // pushed first.
  std::vector<std::unique_ptr<Route>> removed = std::move(stack_);
  stack_.clear();
  stack_.push_back(std::move(route));
  while (!removed.empty()) removed.pop_back();
  emit changed(NavigationKind::Go);
}

void Navigator::push(std::unique_ptr<Route> route) {
  if (!route) throw std::invalid_argument("Navigator::push without a route");
  emit aboutToChange(NavigationKind::Push);
  stack_.push_back(std::move(route));
  emit changed(NavigationKind::Push);
}

bool Navigator::pop() {
  // An empty stack and a single route both end here, without any signal.
  if (stack_.size() < 2) return false;
  emit aboutToChange(NavigationKind::Pop);
  std::unique_ptr<Route> removed = std::move(stack_.back());
  stack_.pop_back();
  // Destroyed before changed goes out, and after leaving the stack, so top() already gives the
  // route below.
  removed.reset();
  emit changed(NavigationKind::Pop);
  return true;
}

Route* Navigator::top() const { return stack_.empty() ? nullptr : stack_.back().get(); }

QStringList Navigator::locations() const {
  QStringList locations;
  for (const auto& route : stack_) locations.append(route->location());
  return locations;
}

}  // namespace toolkit::ui

#include "moc_navigator.cpp"
