#pragma once

#include <functional>

#include "toolkit/ui/controls/button_base.h"
#include "toolkit/ui/controls/glyph.h"

namespace morvane {

// One entry of the side drawer: a glyph in front and the label; a tap, Space
// or Enter runs onTap. Normal entries draw the glyph in the secondary text
// colour and the label in the primary one; destructive ones both in red.
// Accessible as a button named by the label.
class AppDrawerItem final : public toolkit::ui::ButtonBase {
  Q_OBJECT

 public:
  static constexpr double kHeight = 56;
  static constexpr double kGlyphSize = 22;
  static constexpr double kLabelSize = 15;

  AppDrawerItem(toolkit::ui::Glyph icon, const QString& label, std::function<void()> onTap, bool destructive = false,
                QWidget* parent = nullptr);

  toolkit::ui::Glyph icon() const { return icon_; }
  bool isDestructive() const { return destructive_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  toolkit::ui::Glyph icon_;
  bool destructive_;
};

}  // namespace morvane
