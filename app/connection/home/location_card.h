#pragma once

#include <functional>
#include <optional>

#include "app/connection/home/home_look.h"
#include "toolkit/ui/controls/button_base.h"

namespace morvane {

// The pill with the connected location (green, with the protocol badge) or
// "Choose Location"; a tap runs onTap. Hidden, taking no room, while the
// look is none.
class LocationCard final : public toolkit::ui::ButtonBase {
  Q_OBJECT

 public:
  static constexpr int kHeight = 56;

  explicit LocationCard(std::function<void()> onTap, QWidget* parent = nullptr);

  void setLook(const std::optional<LocationCardLook>& look);
  const std::optional<LocationCardLook>& look() const { return look_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<LocationCardLook> look_;
};

}  // namespace morvane
