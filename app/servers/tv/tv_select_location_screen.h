#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "app/servers/server_list_state.h"
#include "app/servers/tv/tv_location_look.h"
#include "app/shell/state/state_subscription.h"

class QLabel;
class QScrollArea;
class QStackedLayout;

namespace toolkit::ui {
class CircularProgress;
class Router;
}  // namespace toolkit::ui

namespace morvane {

class ConnectionBloc;
class FocusableCard;
class ServerListBloc;
class TvTabBar;

// "/locations" on a TV: the back button, the tabs and a grid of the tab's
// locations, the first one focused when the grid first shows. Choosing a
// location connects to it and closes the screen.
class TvSelectLocationScreen final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumns = 3;

  TvSelectLocationScreen(std::shared_ptr<ServerListBloc> servers, std::shared_ptr<ConnectionBloc> connection,
                         toolkit::ui::Router& router, QWidget* parent = nullptr);

  FocusableCard* backCard() const { return back_; }
  TvTabBar* tabBar() const { return tabs_; }
  TvLocationTab tab() const { return tab_; }
  // What the body shows now: the spinner, the empty text or the grid.
  bool showsSpinner() const;
  QLabel* emptyText() const { return empty_; }
  const std::vector<FocusableCard*>& tiles() const { return tiles_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void chooseTab(int index);
  void showState(const ServerListState& state);
  void rebuildGrid(const std::vector<ServerLocation>& locations, const std::set<QString>& favourites);
  void closeScreen();

  std::shared_ptr<ServerListBloc> servers_;
  std::shared_ptr<ConnectionBloc> connection_;
  QPointer<toolkit::ui::Router> router_;
  TvLocationTab tab_ = TvLocationTab::All;
  FocusableCard* back_;
  TvTabBar* tabs_;
  QStackedLayout* body_;
  toolkit::ui::CircularProgress* spinner_;
  QLabel* empty_;
  QScrollArea* scroll_;
  std::vector<FocusableCard*> tiles_;
  std::optional<std::pair<std::vector<ServerLocation>, std::set<QString>>> shownGrid_;
  bool gridShownBefore_ = false;
  StateSubscription subscription_;
};

}  // namespace morvane
