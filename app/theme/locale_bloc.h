#pragma once

#include <QCoroTask>
#include <QLocale>
#include <optional>

#include "app/shell/state/method_state_holder.h"

namespace morvane {

// The language the user chose, or none to follow the system's; none until a
// stored choice is read. One per process.
class LocaleBloc : public MethodStateHolder<std::optional<QLocale>> {
 public:
  LocaleBloc();

  // Applies a stored, non-empty language code. Nothing stored, an empty text,
  // a value of another type or a store that cannot be read leave the state.
  QCoro::Task<> loadLocale();

  // Shows the choice at once, then stores its language code, or forgets the
  // stored one for none; ends when the write has. A write that fails keeps
  // the choice for this run only.
  QCoro::Task<> setLocale(std::optional<QLocale> locale);
};

}  // namespace morvane
