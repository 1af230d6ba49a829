/*
 * Resolves a location through the guard's redirects and puts the resulting page, or an error page,
 * on the navigator. Each navigation takes a new generation number, and a pop raises it too; one
 * that resumes from its guard to find another number gives up silently. Exceptions end in
 * navigate(), which reports them instead of passing them to the caller.
 */
#include "toolkit/ui/navigation/router.h"

#include <QPointer>
#include <exception>
#include <stdexcept>
#include <utility>

#include "toolkit/foundation/uncaught_error.h"

namespace toolkit::ui {

Router::Router(ErrorPageBuilder buildErrorPage, QObject* parent)
    : QObject(parent), buildErrorPage_(std::move(buildErrorPage)) {
  if (!buildErrorPage_) throw std::invalid_argument("Router needs an error page");
  // A later navigation wins, a pop included, whoever pops.
  connect(&navigator_, &Navigator::changed, this, [this](NavigationKind kind) {
    if (kind == NavigationKind::Pop) ++generation_;
  });
}

void Router::addRoute(const QString& path, Route::PageBuilder buildPage) {
  if (routes_.contains(path)) throw std::logic_error("route added twice: " + path.toStdString());
  routes_.insert(path, std::move(buildPage));
}

void Router::setGuard(Guard guard) { guard_ = std::move(guard); }

QCoro::Task<> Router::go(QString location) { return navigate(std::move(location), NavigationKind::Go); }

QCoro::Task<> Router::push(QString location) {
  return navigate(std::move(location), NavigationKind::Push);
}

bool Router::pop() { return navigator_.pop(); }

QString Router::location() const {
  const Route* top = navigator_.top();
  return top ? top->location() : QString();
}

QCoro::Task<> Router::navigate(QString location, NavigationKind kind) {
  try {
    const quint64 generation = ++generation_;
    co_await resolveAndShow(std::move(location), kind, generation);
  } catch (...) {
    reportUncaughtError(std::current_exception());
  }
}

QCoro::Task<> Router::resolveAndShow(QString location, NavigationKind kind, quint64 generation) {
  const QPointer<Router> alive(this);
  QStringList trail{location};
  for (;;) {
    // Checked on every round, so a redirect to an unknown location also ends on the error page,
    // and the guard sees only known ones.
    if (!routes_.contains(location)) {
      showError(kind, RouteError{RouteError::Kind::NotFound, trail});
      co_return;
    }
    if (!guard_) break;
    // A copy: the guard may be replaced while this one runs.
    const Guard guard = guard_;
    const std::optional<QString> redirect = co_await guard(location);
    // The router may have been destroyed during the wait, so `alive` must be tested before any
    // member is read.
    if (!alive || generation != generation_) co_return;
    // A guard lets a location through by returning nothing or the location itself.
    if (!redirect || *redirect == location) break;
    // Tested before the append, which would make it true every time. If "/a" leads to "/b" and
    // back, the trail becomes "/a", "/b", "/a".
    const bool loops = trail.contains(*redirect);
    trail.append(*redirect);
    if (loops) {
      showError(kind, RouteError{RouteError::Kind::RedirectLoop, trail});
      co_return;
    }
    // The first entry is the request, not a redirect: with a limit of 2, three locations pass and
    // a fourth fails.
    if (trail.size() - 1 > redirectLimit) {
      showError(kind, RouteError{RouteError::Kind::TooManyRedirects, trail});
      co_return;
    }
    location = *redirect;
  }
  // The page is built before the navigator is touched, so a builder that throws leaves the stack
  // unchanged.
  show(kind, std::make_unique<Route>(location, routes_.value(location)));
}

void Router::show(NavigationKind kind, std::unique_ptr<Route> route) {
  if (kind == NavigationKind::Push) {
    navigator_.push(std::move(route));
  } else {
    navigator_.go(std::move(route));
  }
}

void Router::showError(NavigationKind kind, RouteError error) {
  const ErrorPageBuilder& build = buildErrorPage_;
  show(kind, std::make_unique<Route>(error.location(),
                                     [&](Route& route) { return build(route, error); }));
}

}  // namespace toolkit::ui

#include "moc_router.cpp"
