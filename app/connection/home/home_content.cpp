/*
 * Builds the home page's widgets once and afterwards refreshes them from the connection's states.
 * The constructor lays out the header over a scroller, shows the bloc's current state and then
 * listens for later ones. Each state goes through showState(), which compares it with the last one
 * shown and hands the cards only what concerns them.
 */
#include "app/connection/home/home_content.h"

#include <QVBoxLayout>

#include "app/connection/home/ads_blocked_card.h"
#include "app/connection/home/connect_section.h"
#include "app/connection/home/home_header.h"
#include "app/connection/home/home_look.h"
#include "app/connection/home/location_card.h"
#include "app/connection/home/quick_access.h"
#include "app/connection/home/traffic_stats.h"

namespace morvane {
namespace {

constexpr int kSide = 20;
constexpr int kContentGap = 20;

}  // namespace

// `push` is copied for the settings button, the location card and the shortcuts, so it must stay
// callable as long as the page lives.
HomeContent::HomeContent(std::shared_ptr<AuthBloc> auth, std::shared_ptr<ConnectionBloc> connection,
                         std::function<void(const QString& location)> push, std::function<void()> openDrawer,
                         bool withAdsBlockedCard, QWidget* parent)
    : QWidget(parent), connection_(std::move(connection)) {
  header_ = new HomeHeader(std::move(auth), std::move(openDrawer),
                           [push] { push(QStringLiteral("/settings")); }, this);

  scroller_ = new QScrollArea(this);
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setWidgetResizable(true);
  scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Scrolled by wheel, touch pad and focus; a bar would only narrow the page.
  scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller_->setFocusPolicy(Qt::NoFocus);
  scroller_->viewport()->setAutoFillBackground(false);
  // Has no parent yet; setWidget() below gives it to the scroller, which then owns it.
  auto* list = new QWidget;
  list->setAutoFillBackground(false);
  section_ = new ConnectSection(connection_, list);
  // The card and its gap go together while the card is absent.
  cardRow_ = new QWidget(list);
  auto* cardBox = new QVBoxLayout(cardRow_);
  cardBox->setContentsMargins(0, 0, 0, kContentGap);
  card_ = new LocationCard([push] { push(QStringLiteral("/locations")); }, cardRow_);
  cardBox->addWidget(card_);
  stats_ = new TrafficStats(list);
  quickAccess_ = new QuickAccessRow(push, list);

  // The section spans the page and keeps its margins inside, where the
  // connect button's ripples may reach.
  section_->setContentsMargins(kSide, 8, kSide, 0);
  auto* spanning = new QVBoxLayout(list);
  spanning->setContentsMargins(0, 0, 0, 24);
  spanning->setSpacing(0);
  spanning->addWidget(section_);
  auto* column = new QVBoxLayout;
  column->setContentsMargins(kSide, 0, kSide, 0);
  column->setSpacing(0);
  spanning->addLayout(column);
  // The stretch follows the column in the outer layout, so what is added to the column further
  // down still stands above it.
  spanning->addStretch();
  column->addSpacing(kContentGap);
  column->addWidget(cardRow_);
  column->addWidget(stats_);
  column->addSpacing(kContentGap);
  if (withAdsBlockedCard) {
    adsBlocked_ = new AdsBlockedCard(list);
    column->addWidget(adsBlocked_);
    column->addSpacing(kContentGap);
  }
  column->addWidget(quickAccess_);
  // Handed over with its layout already in place, as QScrollArea requires.
  scroller_->setWidget(list);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  page->addWidget(header_);
  page->addWidget(scroller_, 1);

  // Shown by hand before listening, so the page is filled from the start; shown_ is still empty,
  // and so both cards take this state.
  showState(connection_->state());
  subscription_ = connection_->listen([this](const VpnState& state) { showState(state); });
}

void HomeContent::showState(const VpnState& state) {
  const bool first = !shown_;
  section_->showState(state);
  // `first` is tested ahead of the comparison because shown_ holds nothing then and must not be
  // dereferenced.
  if (first || isOtherKind(*shown_, state)) {
    // Going from disconnected to connecting, the look is empty and the whole row is hidden.
    const std::optional<LocationCardLook> look = locationCardLook(state);
    card_->setLook(look);
    cardRow_->setVisible(look.has_value());
  }
  if (first || trafficChanged(*shown_, state)) {
    stats_->setFigures(trafficFigures(state));
    ++trafficUpdates_;
  }
  // Stored last, since both comparisons above need the previous state.
  shown_ = state;
}

}  // namespace morvane

#include "moc_home_content.cpp"
