#include "app/shell/service_locator.h"

#include <QCoreApplication>

namespace morvane {

void ServiceLocator::add(std::type_index type, Entry entry) {
  if (!entries_.emplace(type, std::move(entry)).second) {
    throw ServiceLocatorError(std::string("service registered twice: ") + type.name());
  }
  registrationOrder_.push_back(type);
}

void ServiceLocator::reset() {
  while (!registrationOrder_.empty()) {
    entries_.erase(registrationOrder_.back());
    registrationOrder_.pop_back();
  }
}

std::shared_ptr<void> ServiceLocator::lookup(std::type_index type) {
  const auto found = entries_.find(type);
  if (found == entries_.end()) {
    throw ServiceLocatorError(std::string("service not registered: ") + type.name());
  }
  Entry& entry = found->second;
  switch (entry.lifetime) {
    case Lifetime::PerLookup:
      return entry.factory();
    case Lifetime::LazySingleton:
      if (!entry.instance) entry.instance = entry.factory();
      return entry.instance;
    case Lifetime::Instance:
      return entry.instance;
  }
  return nullptr;
}

ServiceLocator& serviceLocator() {
  static ServiceLocator locator;
  // What it holds ends with the application object: at exit, after it,
  // Qt's parts that it uses are gone (the backend client's connections are
  // closed by a TLS backend no longer there).
  static const bool endsWithTheApplication = [] {
    qAddPostRoutine([] { locator.reset(); });
    return true;
  }();
  (void)endsWithTheApplication;
  return locator;
}

}  // namespace morvane
