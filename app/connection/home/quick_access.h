#pragma once

#include <QColor>
#include <QWidget>
#include <chrono>
#include <functional>

#include "toolkit/ui/animation/animation_controller.h"
#include "toolkit/ui/controls/button_base.h"
#include "toolkit/ui/controls/glyph.h"

namespace morvane {

class QuickAccessTile;

// A shortcut: a rounded box outlined in its accent, the glyph, the label.
// Pressing shrinks it towards 95 % over 120 ms; releasing grows it back and
// runs the action at once; a cancelled press only grows it back.
class QuickAccessTile final : public toolkit::ui::ButtonBase {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kPressDuration{120};
  static constexpr double kPressedScale = 0.95;
  static constexpr int kHeight = 76;

  QuickAccessTile(const QString& label, toolkit::ui::Glyph icon, QColor accent, std::function<void()> action,
                  QWidget* parent = nullptr);

  double scale() const;
  QColor accent() const { return accent_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  toolkit::ui::Glyph icon_;
  QColor accent_;
  toolkit::ui::AnimationController press_;
};

// "QUICK ACCESS", then "Locations" across the width, and "Devices" beside
// "Settings" under it; each tile pushes its path through `push`.
class QuickAccessRow final : public QWidget {
 public:
  QuickAccessRow(std::function<void(const QString& location)> push, QWidget* parent = nullptr);

  const QList<QuickAccessTile*>& tiles() const { return tiles_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<QuickAccessTile*> tiles_;
};

}  // namespace morvane
