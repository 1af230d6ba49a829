#pragma once

#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/auth/auth_bloc.h"
#include "app/connection/connection_bloc.h"
#include "app/shell/state/state_subscription.h"

namespace morvane {

class AdsBlockedCard;
class ConnectSection;
class HomeHeader;
class LocationCard;
class QuickAccessRow;
class TrafficStats;

// The home page's content: the header fixed on top, and under it a scrolling
// column of the connect section, the location card, the traffic card, the
// blocked-ads card (while ad blocking is on) and the shortcuts. Each part follows the connection by its own rule: the section
// and the card a change of the kind of state, the traffic card also new
// statistics.
class HomeContent final : public QWidget {
  Q_OBJECT

 public:
  HomeContent(std::shared_ptr<AuthBloc> auth, std::shared_ptr<ConnectionBloc> connection,
              std::function<void(const QString& location)> push, std::function<void()> openDrawer,
              bool withAdsBlockedCard, QWidget* parent = nullptr);

  HomeHeader* header() const { return header_; }
  ConnectSection* connectSection() const { return section_; }
  LocationCard* locationCard() const { return card_; }
  TrafficStats* trafficStats() const { return stats_; }
  QuickAccessRow* quickAccess() const { return quickAccess_; }
  // None while ad blocking is off.
  AdsBlockedCard* adsBlockedCard() const { return adsBlocked_; }
  QScrollArea* scroller() const { return scroller_; }
  // How often the traffic card took new figures, for the rebuild rules.
  int trafficUpdates() const { return trafficUpdates_; }

  // Each part takes the state by its own rule; the connection's states come
  // here, and pictures of one state.
  void showState(const VpnState& state);

 private:

  std::shared_ptr<ConnectionBloc> connection_;
  HomeHeader* header_;
  QScrollArea* scroller_;
  ConnectSection* section_;
  QWidget* cardRow_;
  LocationCard* card_;
  TrafficStats* stats_;
  QuickAccessRow* quickAccess_;
  AdsBlockedCard* adsBlocked_ = nullptr;
  std::optional<VpnState> shown_;
  int trafficUpdates_ = 0;
  StateSubscription subscription_;
};

}  // namespace morvane
