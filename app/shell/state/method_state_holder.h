#pragma once

#include <utility>

#include "app/shell/state/state_holder.h"

namespace morvane {

// A method-style state holder: the subclass exposes methods that views call,
// and they emitState. A coroutine method begins with
//   auto self = keepAlive();
// so the holder outlives the frame even when its route closes meanwhile; after
// close() its emits are dropped (check isClosed() to skip further work).
template <typename State>
class MethodStateHolder : public StateHolder<State> {
 protected:
  explicit MethodStateHolder(State initial) : StateHolder<State>(std::move(initial)) {}
};

}  // namespace morvane
