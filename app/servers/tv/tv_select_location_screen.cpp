/*
 * Shows the state of the server list as a spinner, an empty text or a grid of tiles, and passes
 * the user's choices on to the blocs. New states and tab changes both go through showState(),
 * which filters the locations with tvTabLocations() and hands them to rebuildGrid(). Tiles are not
 * updated in place: a changed list or favourite builds a new grid, and the focus moves over by
 * location id. The back button and a chosen location both get closeScreen() as their way out.
 */
#include "app/servers/tv/tv_select_location_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/components/focusable_card.h"
#include "app/components/tv_colours.h"
#include "app/components/tv_label.h"
#include "app/servers/location_choice.h"
#include "app/servers/server_list_bloc.h"
#include "app/servers/tv/tv_location_tile.h"
#include "app/servers/tv/tv_tab_bar.h"
#include "app/shell/state/spawn_detached.h"
#include "toolkit/ui/controls/circular_progress.h"
#include "toolkit/ui/controls/glyph.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

constexpr toolkit::ui::Glyph kBackArrow{0xe5c4};

class TvBackButton final : public QWidget {
 public:
  explicit TvBackButton(QWidget* parent = nullptr) : QWidget(parent) {
    setFixedSize(56, 56);
    setAccessibleName(QStringLiteral("Back"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintTvBox(painter, rect(), 12);
    toolkit::ui::paintGlyph(painter, rect(), kBackArrow, 28, Qt::white, layoutDirection() == Qt::RightToLeft);
  }
};

}  // namespace

TvSelectLocationScreen::TvSelectLocationScreen(std::shared_ptr<ServerListBloc> servers,
                                               std::shared_ptr<ConnectionBloc> connection,
                                               toolkit::ui::Router& router, QWidget* parent)
    : QWidget(parent), servers_(std::move(servers)), connection_(std::move(connection)), router_(&router) {
  back_ = new FocusableCard(new TvBackButton, [this] { closeScreen(); }, false, this);
  tabs_ = new TvTabBar(int(tab_), {QStringLiteral("All"), QStringLiteral("Favorites"), QStringLiteral("Recent")},
                       [this](int index) { chooseTab(index); }, this);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(8, 0, 8, 0);
  header->addWidget(back_);
  header->addWidget(tvLabel(QStringLiteral("Select Location"), 30, QFont::Bold, Qt::white, this));
  header->addStretch(1);
  header->addWidget(tabs_);

  spinner_ = new toolkit::ui::CircularProgress;
  spinner_->setColour(tv_colours::kAccent);
  auto* spinnerBox = new QWidget;
  (new QVBoxLayout(spinnerBox))->addWidget(spinner_, 0, Qt::AlignCenter);
  empty_ = tvLabel(QStringLiteral("No servers available"), 22, QFont::Normal, tv_colours::kSecondaryText);
  empty_->setAlignment(Qt::AlignCenter);
  scroll_ = new QScrollArea;
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);
  // The page colour behind the grid, whatever the theme's window colour.
  QPalette page = scroll_->viewport()->palette();
  page.setColor(QPalette::Window, tv_colours::kPage);
  scroll_->viewport()->setPalette(page);
  scroll_->viewport()->setAutoFillBackground(true);
  body_ = new QStackedLayout;
  // The order fixes the indexes that showState() and showsSpinner() use: 0 spinner, 1 empty text,
  // 2 grid.
  body_->addWidget(spinnerBox);
  body_->addWidget(empty_);
  body_->addWidget(scroll_);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 0);
  column->addLayout(header);
  column->addLayout(body_, 1);
  subscription_ = servers_->listen([this](const ServerListState& state) { showState(state); });
  // Draws the state the list is in already. It comes last because showState() needs the stacked
  // pages and the scroll area.
  showState(servers_->state());
}

bool TvSelectLocationScreen::showsSpinner() const { return body_->currentIndex() == 0; }

void TvSelectLocationScreen::chooseTab(int index) {
  // The tab labels stand in the order of the enum, so index 2 is Recent.
  tab_ = TvLocationTab(index);
  tabs_->setSelected(index);
  showState(servers_->state());
}

// Loading and an empty tab hide the last grid but keep it. Going back to the same locations and
// favourites then finds shownGrid_ unchanged and shows the old tiles again.
void TvSelectLocationScreen::showState(const ServerListState& state) {
  if (state.status == ServerListStatus::loading) {
    body_->setCurrentIndex(0);
    return;
  }
  const std::vector<ServerLocation> locations = tvTabLocations(state, tab_);
  if (locations.empty()) {
    body_->setCurrentIndex(1);
    return;
  }
  rebuildGrid(locations, state.favouriteIds);
  body_->setCurrentIndex(2);
}

void TvSelectLocationScreen::rebuildGrid(const std::vector<ServerLocation>& locations,
                                         const std::set<QString>& favourites) {
  // Latencies arrive as new states: the grid, and the focus in it, stays
  // as long as what it shows does.
  auto shown = std::make_pair(locations, favourites);
  // The favourites are part of the comparison because a tile gets its heart only when it is built.
  if (shownGrid_ == shown) return;
  shownGrid_ = std::move(shown);
  // Read before tiles_ is cleared, as only the old tiles know which location had the focus.
  std::optional<QString> focusedId;
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    if (tiles_[i]->hasFocus()) focusedId = static_cast<TvLocationTile*>(tiles_[i]->child())->location().id;
  }
  tiles_.clear();
  auto* grid = new QWidget;
  grid->setAutoFillBackground(false);
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (std::size_t i = 0; i < locations.size(); ++i) {
    const ServerLocation& location = locations[i];
    auto* tile = new TvLocationTile(
        location, favourites.contains(location.id),
        [this, location] { onLocationChosen(location, *servers_, *connection_, [this] { closeScreen(); }); },
        [this, id = location.id] { spawnDetached(servers_->toggleFavourite(id)); });
    // The first tile asks for the focus only in the very first grid. Later the tile with the
    // remembered id does, and none when that location is gone or no tile had the focus.
    const bool autofocus = (!gridShownBefore_ && i == 0) || focusedId == location.id;
    auto* card = new FocusableCard(tile, [this, location] {
      onLocationChosen(location, *servers_, *connection_, [this] { closeScreen(); });
    }, autofocus);
    layout->addWidget(card, int(i) / kColumns, int(i) % kColumns);
    tiles_.push_back(card);
  }
  // Gives the spare height to the first row without tiles, so a short grid stays at the top. With
  // 5 locations that is (5 + 3 - 1) / 3 = row 2, below rows 0 and 1.
  layout->setRowStretch(int(locations.size() + kColumns - 1) / kColumns, 1);
  gridShownBefore_ = true;
  // The old grid goes later: its own tap may be what brought this state.
  if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
  scroll_->setWidget(grid);
}

// Does nothing unless this screen is on top, so a second call, or one after another page was
// opened, cannot pop the wrong page.
void TvSelectLocationScreen::closeScreen() {
  const toolkit::ui::Route* top = router_ ? router_->navigator().top() : nullptr;
  if (top && top->page() == this) router_->pop();
}

void TvSelectLocationScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), tv_colours::kPage);
}

}  // namespace morvane

#include "moc_tv_select_location_screen.cpp"
