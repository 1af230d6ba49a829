#pragma once

namespace toolkit::ui {

class PageView;
class TabBar;

// Ties a tab bar to a page view: choosing a tab slides the pages to it, and
// the indicator follows the pages while they move or are dragged, so the
// current tab is always the page in view.
void linkTabsToPages(TabBar& tabs, PageView& pages);

}  // namespace toolkit::ui
