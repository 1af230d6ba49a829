/*
 * Shows one tab's body on a stack of three pages: progress, a centred text, or a scrolling column
 * of tiles. Each new body comes in through showBody, which picks the page and then either updates
 * the existing tiles or rebuilds them. Taps and stars go out through the two callbacks given at
 * construction. After a rebuild the tiles are new widgets, so the owner has to chain the tab order
 * again.
 */
#include "app/servers/location_list_page.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/components/centred_label.h"
#include "app/servers/server_tile.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/circular_progress.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

// Compares ids position by position, so the same locations in another order count as different and
// lead to a rebuild.
bool sameLocations(const std::vector<ServerTile*>& tiles, const std::vector<ServerTileInputs>& inputs) {
  if (tiles.size() != inputs.size()) return false;
  for (std::size_t index = 0; index < tiles.size(); ++index) {
    if (tiles[index]->inputs().location.id != inputs[index].location.id) return false;
  }
  return true;
}

// The holder has no parent yet; the stack takes it over when it is added, and the holder's layout
// takes over the child.
QWidget* centred(QWidget* child) {
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  layout->addWidget(child, 0, Qt::AlignCenter);
  return holder;
}

}  // namespace

LocationListPage::LocationListPage(std::function<void(const ServerLocation&)> onChoose,
                                   std::function<void(const QString&)> onStar, QWidget* parent)
    : QWidget(parent),
      onChoose_(std::move(onChoose)),
      onStar_(std::move(onStar)),
      stack_(new QStackedLayout(this)),
      progress_(new toolkit::ui::CircularProgress),
      empty_(centredLabel(QString(), nullptr)),
      scroll_(new QScrollArea) {
  // The order of adding fixes the page numbers: 0 progress, 1 text, 2 tiles. showBody,
  // showsProgress and shownText rely on them.
  stack_->addWidget(centred(progress_));
  stack_->addWidget(empty_);

  auto* list = new QWidget;
  column_ = new QVBoxLayout(list);
  column_->setContentsMargins(16, 8, 16, 16);
  column_->setSpacing(kSpacing);
  // The stretch stays the last item and keeps a short list at the top.
  column_->addStretch(1);
  scroll_->setWidget(list);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->viewport()->setAutoFillBackground(false);
  list->setAutoFillBackground(false);
  stack_->addWidget(scroll_);

  new toolkit::ui::ThemeFollower(this, [this] {
    styleLabel(empty_, toolkit::ui::themeOf(this).text.bodyLarge, AppColors::of(this).textSecondary);
  });
}

// While loading, the old tiles are kept behind the progress page, so a following body with the
// same locations can reuse them.
void LocationListPage::showBody(const LocationTabBody& body) {
  if (body.loading) {
    stack_->setCurrentIndex(0);
    return;
  }
  if (body.tiles.empty()) {
    empty_->setText(body.emptyText);
    stack_->setCurrentIndex(1);
  } else {
    stack_->setCurrentIndex(2);
  }
  if (sameLocations(tiles_, body.tiles)) {
    for (std::size_t index = 0; index < tiles_.size(); ++index) tiles_[index]->setInputs(body.tiles[index]);
  } else {
    rebuildTiles(body.tiles);
  }
}

void LocationListPage::rebuildTiles(const std::vector<ServerTileInputs>& inputs) {
  QString focusedId;
  for (ServerTile* tile : tiles_) {
    // The focus is remembered by id before the old tiles are hidden, as hiding a focused widget
    // moves the focus away.
    if (tile->hasFocus() || tile->isAncestorOf(QApplication::focusWidget())) focusedId = tile->inputs().location.id;
  }
  // Later: a tile's own tap or star may have brought the new state.
  for (ServerTile* tile : tiles_) {
    column_->removeWidget(tile);
    tile->hide();
    tile->deleteLater();
  }
  tiles_.clear();
  for (const ServerTileInputs& input : inputs) {
    // Copied for the callback, which outlives the body that the input belongs to.
    const ServerLocation location = input.location;
    auto* tile = new ServerTile(
        input, [this, location] { onChoose_(location); }, [this, id = location.id] { onStar_(id); });
    // Inserts before the stretch: with no tiles the count is 1 and the first tile goes to index 0.
    column_->insertWidget(column_->count() - 1, tile);
    tiles_.push_back(tile);
    if (!focusedId.isEmpty() && location.id == focusedId) tile->setFocus(Qt::OtherFocusReason);
  }
}

// Two tiles A and B give the order previous, A, A's star, B, B's star.
QWidget* LocationListPage::chainTabOrderAfter(QWidget* previous) const {
  for (ServerTile* tile : tiles_) {
    setTabOrder(previous, tile);
    setTabOrder(tile, &tile->starButton());
    previous = &tile->starButton();
  }
  return previous;
}

bool LocationListPage::showsProgress() const { return stack_->currentIndex() == 0; }

QString LocationListPage::shownText() const { return stack_->currentIndex() == 1 ? empty_->text() : QString(); }

}  // namespace morvane

#include "moc_location_list_page.cpp"
