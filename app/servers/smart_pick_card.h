#pragma once

#include <functional>

#include "app/servers/server_location.h"
#include "toolkit/ui/controls/button_base.h"

namespace morvane {

class LoadGauge;

// The suggested best location: a sparkle, "Smart Pick" over the location's
// name, its load and a forward arrow. A tap, Space or Enter runs onChoose.
// Accessible as a button named "Smart Pick, " and the location.
class SmartPickCard final : public toolkit::ui::ButtonBase {
  Q_OBJECT

 public:
  static constexpr int kHeight = 72;
  static constexpr double kRadius = 16;
  inline static const QColor kSparkleColour = QColor::fromRgb(0x0EA5E9);

  SmartPickCard(ServerLocation location, std::function<void()> onChoose, QWidget* parent = nullptr);

  const ServerLocation& location() const { return location_; }
  // In place, so that keyboard focus and the tab order stay.
  void setLocation(ServerLocation location);
  LoadGauge& loadGauge() const { return *load_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ServerLocation location_;
  LoadGauge* load_;
};

}  // namespace morvane
