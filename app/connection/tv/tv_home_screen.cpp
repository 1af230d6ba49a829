/*
 * Joins the connection bloc to the TV widgets. States flow from the bloc through one lambda to the
 * status card and the figures, and presses flow back as events added to the bloc. A press changes
 * no widget directly: the look follows when the bloc comes to a new state. The settings button and
 * the shortcuts share one push function that goes to the router.
 */
#include "app/connection/tv/tv_home_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/components/tv_colours.h"
#include "app/connection/tv/status_card.h"
#include "app/connection/tv/tv_home_header.h"
#include "app/connection/tv/tv_side_column.h"
#include "app/connection/tv/tv_stats_card.h"
#include "app/shell/state/spawn_detached.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {

TvHomeScreen::TvHomeScreen(std::shared_ptr<AuthBloc> auth, std::shared_ptr<ConnectionBloc> connection,
                           toolkit::ui::Router& router, QWidget* parent)
    : QWidget(parent), auth_(std::move(auth)), connection_(std::move(connection)) {
  // The QPointer turns null when the router is destroyed, so a late push does nothing instead of
  // following a dangling pointer.
  QPointer<toolkit::ui::Router> pushes(&router);
  const auto push = [pushes](const QString& location) {
    if (pushes) spawnDetached(pushes->push(location));
  };
  header_ = new TvHomeHeader([push] { push(QStringLiteral("/settings")); }, this);
  status_ = new StatusCard([this](PowerAction action) { power(action); }, this);
  side_ = new TvSideColumn(push, this);
  auto* row = new QHBoxLayout;
  row->addWidget(status_, 5);
  row->addWidget(side_, 4);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 16, 0, 16);
  column->addWidget(header_);
  column->addLayout(row, 1);
  const auto show = [this](const VpnState& state) {
    status_->showState(state);
    side_->stats()->showState(state);
  };
  // The lambda captures this, so the subscription is tied to the screen. It is the last member and
  // is therefore destroyed before the bloc pointers.
  subscription_ = connection_->listen(show);
  // Shows the current state at once, without waiting for the next change.
  show(connection_->state());
}

void TvHomeScreen::power(PowerAction action) {
  switch (action) {
    case PowerAction::Connect:
      connection_->add(ConnectRequested{});
      break;
    case PowerAction::Disconnect:
      connection_->add(DisconnectRequested{});
      break;
    case PowerAction::Nothing:
      break;
  }
}

void TvHomeScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), tv_colours::kPage);
}

}  // namespace morvane

#include "moc_tv_home_screen.cpp"
