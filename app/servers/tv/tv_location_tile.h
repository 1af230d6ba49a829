#pragma once

#include <QWidget>
#include <functional>

#include "app/servers/server_location.h"

namespace morvane {

// One location of the TV chooser: flag, name, load with its dot and the
// heart. The heart is for pointers only; the tile's card takes the keys.
class TvLocationTile final : public QWidget {
  Q_OBJECT

 public:
  TvLocationTile(ServerLocation location, bool favourite, std::function<void()> activate,
                 std::function<void()> toggleFavourite, QWidget* parent = nullptr);

  const ServerLocation& location() const { return location_; }
  bool isFavourite() const { return favourite_; }
  QString flag() const;
  QString loadText() const;
  QColor loadColour() const;
  QRect heartRect() const;
  QSize sizeHint() const override;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  ServerLocation location_;
  bool favourite_;
  std::function<void()> activate_;
  std::function<void()> toggleFavourite_;
};

}  // namespace morvane
