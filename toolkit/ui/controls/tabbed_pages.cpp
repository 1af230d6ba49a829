/*
 * Connects a tab bar and a page view in both directions. Only tabActivated moves the pages, so the
 * setCurrentIndex call made for a page change does not loop back.
 */
#include "toolkit/ui/controls/tabbed_pages.h"

#include "toolkit/ui/controls/page_view.h"
#include "toolkit/ui/controls/tab_bar.h"

namespace toolkit::ui {

void linkTabsToPages(TabBar& tabs, PageView& pages) {
  tabs.setCurrentIndex(pages.currentIndex());
  tabs.setIndicatorPosition(pages.position());
  QObject::connect(&tabs, &TabBar::tabActivated, &pages,
                   [&pages](int index) { pages.animateToPage(index); });
  QObject::connect(&pages, &PageView::positionChanged, &tabs,
                   [&tabs](double position) { tabs.setIndicatorPosition(position); });
  QObject::connect(&pages, &PageView::currentChanged, &tabs, [&tabs, &pages](int index) {
    tabs.setCurrentIndex(index);
    // setCurrentIndex may have started the bar's own slide; this replaces it with the pages' real
    // position.
    tabs.setIndicatorPosition(pages.position());
  });
}

}  // namespace toolkit::ui
