#pragma once

#include <functional>

#include "app/servers/location_tab_body.h"
#include "toolkit/ui/controls/button_base.h"

namespace toolkit::ui {
class IconButton;
}

namespace morvane {

class LatencyBadge;
class LoadGauge;

// One location of the chooser as a card: its flag, country over city, the
// latency, the load and a star. A tap, Space or Enter on the card runs
// onChoose; the star is a control of its own that runs onStar. Accessible as
// a button named by the location and its latency.
class ServerTile final : public toolkit::ui::ButtonBase {
  Q_OBJECT

 public:
  static constexpr int kHeight = 68;
  static constexpr double kRadius = 14;
  static constexpr double kFlagSize = 40;
  inline static const QColor kStarColour = QColor::fromRgb(0xF59E0B);

  ServerTile(ServerTileInputs inputs, std::function<void()> onChoose, std::function<void()> onStar,
             QWidget* parent = nullptr);

  const ServerTileInputs& inputs() const { return inputs_; }
  void setInputs(ServerTileInputs inputs);

  LatencyBadge& latencyBadge() const { return *latency_; }
  LoadGauge& loadGauge() const { return *load_; }
  toolkit::ui::IconButton& starButton() const { return *star_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showInputs();
  void showStar();

  ServerTileInputs inputs_;
  LatencyBadge* latency_;
  LoadGauge* load_;
  toolkit::ui::IconButton* star_;
};

// What a screen reader says for a tile: "Germany, Frankfurt, 42 ms".
QString serverTileName(const ServerTileInputs& inputs);

}  // namespace morvane
