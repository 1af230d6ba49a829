#include "toolkit/ui/navigation/route.h"

#include <stdexcept>
#include <utility>

namespace toolkit::ui {

Route::Route(QString location, const PageBuilder& buildPage) : location_(std::move(location)) {
  page_ = buildPage(*this).release();
  if (!page_) throw std::logic_error("page builder made no page for " + location_.toStdString());
}

Route::~Route() {
  if (page_) {
    page_->hide();
    // Later, not now: the removal may come from one of the page's own handlers.
    page_->deleteLater();
  }
  scope_.close();
}

}  // namespace toolkit::ui
