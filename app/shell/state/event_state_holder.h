#pragma once

#include <QCoroTask>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

#include "app/shell/state/spawn_detached.h"
#include "app/shell/state/state_holder.h"
#include "app/shell/state/value_equality.h"

namespace morvane {

namespace detail {

template <typename Kind, typename Variant>
struct VariantIndex;

template <typename Kind, typename... Alternatives>
struct VariantIndex<Kind, std::variant<Alternatives...>> {
  static_assert((std::is_same_v<Kind, Alternatives> + ...) == 1,
                "the event kind must appear exactly once in the event variant");
  static constexpr std::size_t value = [] {
    constexpr bool matches[] = {std::is_same_v<Kind, Alternatives>...};
    std::size_t index = 0;
    while (!matches[index]) ++index;
    return index;
  }();
};

}  // namespace detail

// An event-style state holder. `Event` is a std::variant of event structs; the
// subclass's constructor registers one coroutine handler per kind with on<Kind>.
// add() starts the matching handler at once; handlers of several events run
// side by side and interleave at their awaits. A running handler holds the
// holder, so it always resumes safely; after close() its emits are dropped.
template <typename Event, typename State>
class EventStateHolder : public StateHolder<State> {
  static_assert(detail::isVariant<Event>, "Event must be a std::variant of event kinds");

 public:
  // Throws std::logic_error when no handler is registered for the event's kind.
  // After close() events are dropped, as states are: a late timer or stream
  // callback adding one is no fault. Not for the constructor: the holder must
  // already be owned by a std::shared_ptr.
  void add(Event event) {
    const auto& handler = handlers_[event.index()];
    if (!handler) {
      const char* kind = std::visit([](const auto& value) { return typeid(value).name(); }, event);
      throw std::logic_error(std::string("no handler registered for event ") + kind);
    }
    if (this->isClosed()) return;
    spawnDetached(runHandler(this->keepAlive(), handler, std::move(event)));
  }

 protected:
  explicit EventStateHolder(State initial) : StateHolder<State>(std::move(initial)) {}

  // Registers the handler for events of kind `Kind`, once per kind; typically
  // on<Kind>([this](const Kind& event) -> QCoro::Task<> { ... }).
  template <typename Kind, typename Handler>
  void on(Handler handler) {
    static_assert(std::is_invocable_r_v<QCoro::Task<>, const Handler&, const Kind&>,
                  "a handler is a coroutine taking the event and returning QCoro::Task<>");
    auto& slot = handlers_[detail::VariantIndex<Kind, Event>::value];
    if (slot) {
      throw std::logic_error(std::string("handler registered twice for event ") + typeid(Kind).name());
    }
    slot = [handler = std::move(handler)](const Event& event) {
      return handler(std::get<Kind>(event));
    };
  }

 private:
  using ErasedHandler = std::function<QCoro::Task<>(const Event&)>;

  // Its frame owns the event the handler reads by reference, and the holder
  // that owns the handler's closure.
  static QCoro::Task<> runHandler([[maybe_unused]] std::shared_ptr<StateHolderBase> holder,
                                  const ErasedHandler& handler, Event event) {
    co_await handler(event);
  }

  std::array<ErasedHandler, std::variant_size_v<Event>> handlers_;
};

}  // namespace morvane
