#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "app/servers/location_tab_body.h"

class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace toolkit::ui {
class CircularProgress;
}

namespace morvane {

class ServerTile;

// The body of one of the chooser's tabs: a progress indicator, a centred
// text, or a scrolling column of tiles 8 px apart. Tiles of the same
// locations in the same order are updated in place, so the keyboard focus
// stays where it was while latencies come in.
class LocationListPage final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSpacing = 8;

  LocationListPage(std::function<void(const ServerLocation&)> onChoose, std::function<void(const QString&)> onStar,
                   QWidget* parent = nullptr);

  void showBody(const LocationTabBody& body);

  bool showsProgress() const;
  // The centred text, empty when it is not shown.
  QString shownText() const;
  const std::vector<ServerTile*>& tiles() const { return tiles_; }
  // Puts the tiles and their stars, in the order shown, after `previous` in
  // the tab order; returns the last one (or `previous` without tiles).
  QWidget* chainTabOrderAfter(QWidget* previous) const;

 private:
  void rebuildTiles(const std::vector<ServerTileInputs>& inputs);

  std::function<void(const ServerLocation&)> onChoose_;
  std::function<void(const QString&)> onStar_;
  QStackedLayout* stack_;
  toolkit::ui::CircularProgress* progress_;
  QLabel* empty_;
  QScrollArea* scroll_;
  QVBoxLayout* column_;
  std::vector<ServerTile*> tiles_;
};

}  // namespace morvane
