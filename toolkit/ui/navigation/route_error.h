#pragma once

#include <QString>
#include <QStringList>

namespace toolkit::ui {

// Why a navigation ended on the error page.
struct RouteError {
  enum class Kind { NotFound, RedirectLoop, TooManyRedirects };

  Kind kind;
  // The locations of the navigation in order: the one asked for, then each
  // redirect target; the last one is where it failed.
  QStringList trail;

  QString location() const { return trail.isEmpty() ? QString() : trail.last(); }
  // The router's description of the error, as the error page shows it.
  QString description() const;
};

}  // namespace toolkit::ui
