#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "toolkit/ui/navigation/navigator.h"
#include "toolkit/ui/navigation/route.h"
#include "toolkit/ui/navigation/route_error.h"

namespace toolkit::ui {

// Maps locations to routes on a navigator. Before every navigation the guard
// sees the matched location and may redirect; a path not in the table, a
// redirect loop or more than `redirectLimit` redirects in a row end on the
// error page. A navigation started while an earlier one still waits for its
// guard wins: the earlier one is dropped.
class Router : public QObject {
  Q_OBJECT

 public:
  // The redirect target, or none to stay on the location.
  using Guard = std::function<QCoro::Task<std::optional<QString>>(const QString& location)>;
  using ErrorPageBuilder = std::function<std::unique_ptr<QWidget>(Route& route, const RouteError& error)>;

  static constexpr int redirectLimit = 5;

  explicit Router(ErrorPageBuilder buildErrorPage, QObject* parent = nullptr);

  void addRoute(const QString& path, Route::PageBuilder buildPage);
  void setGuard(Guard guard);

  // Each ends when the navigation is done or dropped. Errors of the guard or
  // of a page builder go to the uncaught-error report; the stack stays as it was.
  QCoro::Task<> go(QString location);
  QCoro::Task<> push(QString location);
  // Removes the top route unless it is the only one; says whether it did.
  bool pop();

  Navigator& navigator() { return navigator_; }
  // The location of the route on top, empty before the first navigation.
  QString location() const;

 private:
  QCoro::Task<> navigate(QString location, NavigationKind kind);
  QCoro::Task<> resolveAndShow(QString location, NavigationKind kind, quint64 generation);
  void show(NavigationKind kind, std::unique_ptr<Route> route);
  void showError(NavigationKind kind, RouteError error);

  Navigator navigator_;
  ErrorPageBuilder buildErrorPage_;
  QHash<QString, Route::PageBuilder> routes_;
  Guard guard_;
  quint64 generation_ = 0;
};

}  // namespace toolkit::ui
