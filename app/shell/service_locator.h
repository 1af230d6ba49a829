#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace morvane {

// Looking up a type nobody registered, or registering one twice.
class ServiceLocatorError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The registry of the app's long-lived objects, keyed by type. Each entry is
// a lazy singleton (made at its first lookup), new per lookup (the caller
// owns what it gets) or a ready instance.
class ServiceLocator {
 public:
  template <typename T>
  using Factory = std::function<std::shared_ptr<T>()>;

  template <typename T>
  void registerLazySingleton(Factory<T> factory) {
    add<T>(Lifetime::LazySingleton, erase(std::move(factory)), nullptr);
  }
  template <typename T>
  void registerFactory(Factory<T> factory) {
    add<T>(Lifetime::PerLookup, erase(std::move(factory)), nullptr);
  }
  template <typename T>
  void registerInstance(std::shared_ptr<T> instance) {
    add<T>(Lifetime::Instance, nullptr, std::move(instance));
  }

  template <typename T>
  std::shared_ptr<T> get() {
    return std::static_pointer_cast<T>(lookup(typeid(T)));
  }

  template <typename T>
  bool isRegistered() const {
    return entries_.contains(typeid(T));
  }

  // Forgets every entry, the last registered first, and lets go of what
  // each holds: at the app's exit, and for tests that build the registry
  // afresh.
  void reset();

 private:
  enum class Lifetime { LazySingleton, PerLookup, Instance };
  struct Entry {
    Lifetime lifetime;
    std::function<std::shared_ptr<void>()> factory;
    std::shared_ptr<void> instance;
  };

  template <typename T>
  static std::function<std::shared_ptr<void>()> erase(Factory<T> factory) {
    return [factory = std::move(factory)]() -> std::shared_ptr<void> { return factory(); };
  }

  template <typename T>
  void add(Lifetime lifetime, std::function<std::shared_ptr<void>()> factory,
           std::shared_ptr<void> instance) {
    add(typeid(T), Entry{lifetime, std::move(factory), std::move(instance)});
  }
  void add(std::type_index type, Entry entry);
  std::shared_ptr<void> lookup(std::type_index type);

  std::unordered_map<std::type_index, Entry> entries_;
  // What depends on an entry was registered after it.
  std::vector<std::type_index> registrationOrder_;
};

// The process-wide registry that registerServices fills; it forgets its
// entries when the application object ends.
ServiceLocator& serviceLocator();

}  // namespace morvane
