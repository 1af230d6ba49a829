/*
 * Lays out the location chooser and connects it to the server list and the connection. State flows
 * one way: a change in the list reaches showState, which refreshes the Smart Pick card and the
 * three tab pages. Input flows the other way: typed text and stars go to the server list, and a
 * chosen location goes through onLocationChosen, which also closes the screen. Tab titles, pages
 * and list slots share one order, which has to stay the same in all three.
 */
#include "app/servers/select_location_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/components/centred_label.h"
#include "app/connection/connection_bloc.h"
#include "app/servers/location_choice.h"
#include "app/servers/location_list_page.h"
#include "app/servers/server_list_bloc.h"
#include "app/servers/smart_pick_card.h"
#include "app/shell/state/spawn_detached.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/controls/page_view.h"
#include "toolkit/ui/controls/plain_label.h"
#include "toolkit/ui/controls/tab_bar.h"
#include "toolkit/ui/controls/tabbed_pages.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

constexpr toolkit::ui::Glyph kBack{0xe5c4};
constexpr toolkit::ui::Glyph kSearch{0xe8b6};
// Pages are added in this order while lists_ is indexed by the enum value, so the two have to
// agree for a tab to open its own list.
constexpr std::array kTabs = {LocationTab::all, LocationTab::favourites, LocationTab::recent};

}  // namespace

SelectLocationScreen::SelectLocationScreen(std::shared_ptr<ServerListBloc> servers,
                                           std::shared_ptr<ConnectionBloc> connection, toolkit::ui::Router& router,
                                           QWidget* parent)
    : QWidget(parent),
      servers_(std::move(servers)),
      connection_(std::move(connection)),
      router_(&router),
      back_(new toolkit::ui::IconButton(kBack, QStringLiteral("Back"), this)),
      title_(toolkit::ui::plainLabel(QStringLiteral("Select Location"), this)),
      tabs_(new toolkit::ui::TabBar(this)),
      search_(new toolkit::ui::TextField(this)),
      smartPick_(new SmartPickCard({}, [this] { choose(smartPick_->location()); }, this)),
      pages_(new toolkit::ui::PageView(this)) {
  back_->setMirroredInRightToLeft(true);
  // These titles stand in the order of kTabs, because tabs and pages are linked by position.
  tabs_->setTabs({QStringLiteral("All"), QStringLiteral("Favorites"), QStringLiteral("Recent")});
  search_->setHint(QStringLiteral("Search countries or cities..."));
  search_->setPrefixGlyph(kSearch);
  search_->setClearable(true);
  for (const LocationTab tab : kTabs) {
    // A star is toggled without waiting; the page changes when the list publishes its new state.
    auto* list = new LocationListPage([this](const ServerLocation& location) { choose(location); },
                                      [this](const QString& id) { spawnDetached(servers_->toggleFavourite(id)); });
    lists_[std::size_t(tab)] = list;
    pages_->addPage(list);
  }
  pages_->setAccessibleName(QStringLiteral("Locations"));
  toolkit::ui::linkTabsToPages(*tabs_, *pages_);

  auto* appBar = new QHBoxLayout;
  appBar->setContentsMargins(4, 4, 4, 4);
  appBar->setSpacing(8);
  appBar->addWidget(back_);
  appBar->addWidget(title_, 1);
  appBar->addSpacing(12);
  auto* searchRow = new QVBoxLayout;
  searchRow->setContentsMargins(16, 12, 16, 4);
  searchRow->addWidget(search_);
  auto* smartPickSlot = new QVBoxLayout;
  smartPickSlot->setContentsMargins(16, 8, 16, 4);
  smartPickSlot->addWidget(smartPick_);
  // Hidden until a state brings a best location.
  smartPick_->hide();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(appBar);
  column->addWidget(tabs_);
  column->addLayout(searchRow);
  column->addLayout(smartPickSlot);
  column->addWidget(pages_, 1);
  // Fixes the first part of the tab order, down to the card; showState continues it through the
  // tiles.
  setTabOrder(back_, tabs_);
  setTabOrder(tabs_, search_);
  setTabOrder(search_, smartPick_);

  new toolkit::ui::ThemeFollower(this, [this] {
    styleLabel(title_, toolkit::ui::themeOf(this).text.titleLarge, AppColors::of(this).textPrimary);
  });
  connect(back_, &QAbstractButton::clicked, this, &SelectLocationScreen::closeChooser);
  // Every change, the clear button's included, reaches the list as typed.
  connect(search_, &toolkit::ui::TextField::textChanged, this,
          [this](const QString& text) { servers_->setSearchQuery(text); });
  // Comes after the pages are built, because showState uses each entry of lists_. The direct call
  // that follows fills the screen from the current state without waiting for a change.
  subscription_ = servers_->listen([this](const ServerListState& state) { showState(state); });
  showState(servers_->state());
}

void SelectLocationScreen::showState(const ServerListState& state) {
  showBestLocation(state.bestLocation);
  // New tiles join the end of the window's tab order; Tab follows what is shown.
  QWidget* previous = smartPick_;
  for (const LocationTab tab : kTabs) {
    lists_[std::size_t(tab)]->showBody(locationTabBody(state, tab));
    previous = lists_[std::size_t(tab)]->chainTabOrderAfter(previous);
  }
}

// Asks isHidden and not isVisible, so a card that is set to show counts even before the screen
// itself is on display.
SmartPickCard* SelectLocationScreen::smartPickCard() const { return smartPick_->isHidden() ? nullptr : smartPick_; }

void SelectLocationScreen::showBestLocation(const std::optional<ServerLocation>& best) {
  if (!best) {
    smartPick_->hide();
    return;
  }
  // Set before showing, so the card does not appear with its previous location.
  smartPick_->setLocation(*best);
  smartPick_->show();
}

// Shared by the card and the tiles, so both ways of choosing have the same effects.
void SelectLocationScreen::choose(const ServerLocation& location) {
  onLocationChosen(location, *servers_, *connection_, [this] { closeChooser(); });
}

// Pops just when this screen is the top route. A second call after it has been popped, or one made
// while another page lies above it, would otherwise remove the wrong page.
void SelectLocationScreen::closeChooser() {
  const toolkit::ui::Route* top = router_ ? router_->navigator().top() : nullptr;
  if (top && top->page() == this) router_->pop();
}

// The colour is looked up at each paint, so a repaint is enough to pick up another theme.
void SelectLocationScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), AppColors::of(this).background);
}

}  // namespace morvane

#include "moc_select_location_screen.cpp"
