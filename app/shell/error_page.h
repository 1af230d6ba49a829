#pragma once

#include <QWidget>
#include <memory>

#include "toolkit/ui/navigation/route.h"
#include "toolkit/ui/navigation/route_error.h"

namespace morvane {

// The plain page of a navigation that found no route or went round in
// redirects: "Page not found: " and the router's description, centred.
std::unique_ptr<QWidget> buildErrorPage(toolkit::ui::Route& route, const toolkit::ui::RouteError& error);

}  // namespace morvane
