#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "toolkit/ui/navigation/route_scope.h"

namespace toolkit::ui {

// One entry of a navigator's stack: a location, the page that shows it and
// the objects the route provides to that page. Removing the route deletes
// the page and then closes what the route made.
class Route {
 public:
  // Declares the route's providers on it and builds its page.
  using PageBuilder = std::function<std::unique_ptr<QWidget>(Route& route)>;

  Route(QString location, const PageBuilder& buildPage);
  ~Route();
  Route(const Route&) = delete;
  Route& operator=(const Route&) = delete;

  const QString& location() const { return location_; }
  RouteScope& scope() { return scope_; }
  QWidget* page() const { return page_; }

 private:
  QString location_;
  RouteScope scope_;
  QPointer<QWidget> page_;
};

}  // namespace toolkit::ui
