#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace toolkit::ui {

// Something a route may own and must close when it goes: a state holder.
template <typename T>
concept Closeable = requires(T& value) { value.close(); };

// Looking up a type the route does not provide, providing one twice, a lookup
// after the route closed, or a factory that needs its own product.
class RouteScopeError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The objects one route hands to its views, keyed by type. An owned one is
// made by its factory when a view first looks it up and closed with the
// route; a lent one comes from outside and is handed out as it is.
class RouteScope {
 public:
  template <typename T>
  using Factory = std::function<std::shared_ptr<T>()>;

  RouteScope() = default;
  ~RouteScope();
  RouteScope(const RouteScope&) = delete;
  RouteScope& operator=(const RouteScope&) = delete;

  template <Closeable T>
  void provide(Factory<T> factory) {
    add(typeid(T), [factory = std::move(factory)]() -> Made {
      std::shared_ptr<T> made = factory();
      if (!made) return {};
      return {made, [made] { made->close(); }};
    });
  }

  template <typename T>
  void lend(std::shared_ptr<T> instance) {
    add(typeid(T), [instance = std::move(instance)]() -> Made { return {instance, nullptr}; });
  }

  template <typename T>
  std::shared_ptr<T> get() {
    return std::static_pointer_cast<T>(lookup(typeid(T)));
  }

  // Closes what was made here, the latest first; later lookups fail.
  void close();
  bool isClosed() const { return closed_; }

 private:
  struct Made {
    std::shared_ptr<void> instance;
    std::function<void()> close;
  };
  struct Entry {
    std::type_index type;
    std::function<Made()> make;
    std::shared_ptr<void> instance;
    bool making = false;
  };

  void add(std::type_index type, std::function<Made()> make);
  std::shared_ptr<void> lookup(std::type_index type);

  std::vector<Entry> entries_;
  std::vector<std::function<void()>> closers_;
  bool closed_ = false;
};

}  // namespace toolkit::ui
