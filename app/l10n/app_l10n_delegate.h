#pragma once

#include <QFuture>
#include <QLocale>
#include <memory>

#include "app/l10n/app_l10n.h"

namespace morvane {

// Loads the texts for the root view; its one instance is AppL10n::delegate().
class AppL10nDelegate final {
 public:
  // True when the locale's language is one of the nine; country and script
  // do not matter.
  bool isSupported(const QLocale& locale) const;

  // The locale's texts, already there: the tables are built into the app.
  // Throws as lookupAppL10n does for a locale that is not supported.
  QFuture<std::shared_ptr<const AppL10n>> load(const QLocale& locale) const;

  // The texts of a language never change, so a rebuild keeps what it has.
  bool shouldReload(const AppL10nDelegate& old) const;

 private:
  friend class AppL10n;
  AppL10nDelegate() = default;
};

}  // namespace morvane
