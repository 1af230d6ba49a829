#pragma once

#include <QWidget>
#include <memory>

#include "toolkit/ui/navigation/router.h"

namespace morvane {

// The page of "/locations": the location chooser (its TV layout on a TV) over the shared connection
// and a server list of its own, which starts loading as soon as it is made.
std::unique_ptr<QWidget> buildLocationsPage(toolkit::ui::Route& route, toolkit::ui::Router& router);

}  // namespace morvane
