#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/shell/state/spawn_detached.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {

// A page's way to the next location, and whether the page is still the one
// the router shows: work that resumes after an await moves on only then.
class PageNavigation {
 public:
  PageNavigation(toolkit::ui::Router& router, QWidget* page) : router_(&router), page_(page) {}

  bool isShown() const {
    const toolkit::ui::Route* top = router_ ? router_->navigator().top() : nullptr;
    return page_ && top && top->page() == page_;
  }

  // Replaces the whole stack with `location`.
  void go(const QString& location) const {
    if (router_) spawnDetached(router_->go(location));
  }

 private:
  QPointer<toolkit::ui::Router> router_;
  QPointer<QWidget> page_;
};

}  // namespace morvane
