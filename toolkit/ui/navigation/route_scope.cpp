#include "toolkit/ui/navigation/route_scope.h"

#include <algorithm>
#include <string>

namespace toolkit::ui {

RouteScope::~RouteScope() { close(); }

void RouteScope::add(std::type_index type, std::function<Made()> make) {
  if (closed_) throw RouteScopeError(std::string("route closed; cannot provide ") + type.name());
  const bool known = std::ranges::any_of(entries_, [&](const Entry& entry) { return entry.type == type; });
  if (known) throw RouteScopeError(std::string("route provides twice: ") + type.name());
  entries_.push_back(Entry{type, std::move(make), nullptr});
}

std::shared_ptr<void> RouteScope::lookup(std::type_index type) {
  if (closed_) throw RouteScopeError(std::string("route closed; no ") + type.name());
  const auto found = std::ranges::find_if(entries_, [&](const Entry& entry) { return entry.type == type; });
  if (found == entries_.end()) throw RouteScopeError(std::string("route does not provide ") + type.name());
  const auto index = static_cast<std::size_t>(found - entries_.begin());
  if (entries_[index].instance) return entries_[index].instance;
  if (entries_[index].making) throw RouteScopeError(std::string("factory needs its own product: ") + type.name());
  // By index and with a copy of the factory: a factory may look up or add
  // entries, which can move the vector.
  const auto make = entries_[index].make;
  entries_[index].making = true;
  Made made;
  try {
    made = make();
  } catch (...) {
    entries_[index].making = false;
    throw;
  }
  entries_[index].making = false;
  if (!made.instance) throw RouteScopeError(std::string("factory made nothing: ") + type.name());
  entries_[index].instance = made.instance;
  if (made.close) closers_.push_back(std::move(made.close));
  return made.instance;
}

void RouteScope::close() {
  if (closed_) return;
  closed_ = true;
  // Made later often means made from an earlier one: close those users first.
  auto closers = std::move(closers_);
  for (auto closer = closers.rbegin(); closer != closers.rend(); ++closer) (*closer)();
  entries_.clear();
}

}  // namespace toolkit::ui
