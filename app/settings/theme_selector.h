#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "app/settings/theme_mode.h"
#include "toolkit/ui/controls/glyph.h"

namespace morvane {

class FocusableTapTarget;

// One of the theme selector's options: its glyph over its label, in the
// accent colour while it is the current mode.
class ThemeOptionView final : public QWidget {
  Q_OBJECT

 public:
  ThemeOptionView(toolkit::ui::Glyph glyph, const QString& label, QWidget* parent = nullptr);

  QString label() const { return label_; }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  toolkit::ui::Glyph glyph_;
  QString label_;
  bool highlighted_ = false;
};

// The theme card: a "Theme" heading, then System, Light and Dark side by
// side, the current mode highlighted. Tapping an option hands its mode to
// onSelect, also when it is already the current one.
class ThemeSelector final : public QWidget {
  Q_OBJECT

 public:
  ThemeSelector(ThemeMode current, std::function<void(ThemeMode)> onSelect, QWidget* parent = nullptr);

  ThemeMode mode() const { return mode_; }
  void setMode(ThemeMode mode);

  // System, light, dark.
  const std::vector<FocusableTapTarget*>& options() const { return targets_; }
  ThemeOptionView* optionView(ThemeMode mode) const;

 private:
  ThemeMode mode_;
  std::function<void(ThemeMode)> onSelect_;
  std::vector<FocusableTapTarget*> targets_;
  std::vector<ThemeOptionView*> views_;
};

}  // namespace morvane
