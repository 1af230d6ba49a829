#pragma once

#include <QObject>
#include <QWidget>
#include <chrono>

#include "toolkit/ui/animation/animation_controller.h"
#include "toolkit/ui/theme/brightness.h"
#include "toolkit/ui/theme/theme_data.h"

namespace toolkit::ui {

// The theme of a root view and everything inside it. Holds the light and the
// dark theme, the mode and the inputs the platform reports (its brightness,
// its text scale; the app wires them in). When the shown theme changes it
// cross-fades from the old to the new one over 200 ms, linear, repainting the
// root's subtree on every frame. The root's palette and font follow, so plain
// Qt widgets inside match too.
class ThemeHost final : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kChangeDuration{200};

  // Becomes a child of root and the theme of root's subtree.
  explicit ThemeHost(QWidget* root);
  ~ThemeHost() override;

  // The host of the nearest ancestor (or the widget itself) that has one.
  static ThemeHost* of(const QWidget* widget);

  void setLightTheme(ThemeData theme);
  void setDarkTheme(ThemeData theme);
  void setMode(ThemeMode mode);
  void setPlatformBrightness(Brightness brightness);
  // A text scale change applies at once (it is no change of theme).
  void setTextScale(double factor);

  ThemeMode mode() const { return mode_; }
  Brightness platformBrightness() const { return platformBrightness_; }
  double textScale() const { return textScale_; }
  // Light or dark, as mode and platform brightness decide.
  Brightness shownBrightness() const;

  // The theme to paint with now: during a change, between the old and the
  // new one; text scaled. Valid until the next change; do not keep it.
  const ThemeData& theme() const;
  bool isChanging() const { return fade_.isAnimating(); }

 signals:
  // The shown theme changed: at the start of a change, on every frame of the
  // cross-fade and at its end, or at once for a text scale change.
  void themeChanged();

 private:
  void showTarget();
  void showFrame();
  void applyToRoot();

  QWidget* root_;
  ThemeData light_;
  ThemeData dark_;
  ThemeMode mode_ = ThemeMode::System;
  Brightness platformBrightness_ = Brightness::Light;
  double textScale_ = 1;
  ThemeData from_;  // what showed when the change began
  ThemeData to_;    // what shows when it ends
  mutable ThemeData current_;
  mutable double currentAt_ = -1;
  AnimationController fade_;
};

// The theme of the widget's root view (a default Material 3 light theme when
// no host is above it).
const ThemeData& themeOf(const QWidget* widget);

}  // namespace toolkit::ui
