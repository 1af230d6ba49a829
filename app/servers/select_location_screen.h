#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "app/servers/location_tab_body.h"
#include "app/shell/state/state_subscription.h"
#include "toolkit/ui/navigation/router.h"

class QLabel;
class QVBoxLayout;

namespace toolkit::ui {
class IconButton;
class PageView;
class TabBar;
class TextField;
}  // namespace toolkit::ui

namespace morvane {

class ConnectionBloc;
class LocationListPage;
class ServerListBloc;
class SmartPickCard;

// The location chooser: the app bar with the back action, the tabs "All",
// "Favorites" and "Recent", the search field, the Smart Pick card for the
// best location and the tabs' bodies. It draws the server list's state and
// forwards taps to it; choosing a location connects and closes the screen.
class SelectLocationScreen final : public QWidget {
  Q_OBJECT

 public:
  SelectLocationScreen(std::shared_ptr<ServerListBloc> servers, std::shared_ptr<ConnectionBloc> connection,
                       toolkit::ui::Router& router, QWidget* parent = nullptr);

  toolkit::ui::IconButton& backButton() const { return *back_; }
  toolkit::ui::TabBar& tabBar() const { return *tabs_; }
  toolkit::ui::TextField& searchField() const { return *search_; }
  toolkit::ui::PageView& pages() const { return *pages_; }
  LocationListPage& page(LocationTab tab) const { return *lists_[std::size_t(tab)]; }
  // The Smart Pick card, null without a best location.
  SmartPickCard* smartPickCard() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showState(const ServerListState& state);
  void showBestLocation(const std::optional<ServerLocation>& best);
  void choose(const ServerLocation& location);
  void closeChooser();

  std::shared_ptr<ServerListBloc> servers_;
  std::shared_ptr<ConnectionBloc> connection_;
  QPointer<toolkit::ui::Router> router_;
  toolkit::ui::IconButton* back_;
  QLabel* title_;
  toolkit::ui::TabBar* tabs_;
  toolkit::ui::TextField* search_;
  SmartPickCard* smartPick_;
  toolkit::ui::PageView* pages_;
  std::array<LocationListPage*, 3> lists_{};
  StateSubscription subscription_;
};

}  // namespace morvane
