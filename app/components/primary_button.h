#pragma once

#include <functional>

#include "toolkit/ui/animation/animation_controller.h"
#include "toolkit/ui/controls/button_base.h"
#include "toolkit/ui/controls/glyph.h"

namespace morvane {

// The gradient call-to-action of the sign-in and sign-up forms. A tap, Space
// or Enter runs onPressed, except while loading: then it shows a spinner in
// place of its glyph and label, takes no taps and fades to 55 % (over
// 150 ms; back again when loading ends). Without onPressed it does nothing,
// takes no focus and keeps its full opacity. Accessible as a button named by
// its label, busy while loading.
class PrimaryButton final : public toolkit::ui::ButtonBase {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kFadeDuration{150};
  static constexpr double kLoadingOpacity = 0.55;

  struct Options {
    QString label;
    std::function<void()> onPressed;
    bool loading = false;
    toolkit::ui::Glyph icon;
    double height = 54;
  };

  explicit PrimaryButton(const Options& options, QWidget* parent = nullptr);

  void setOnPressed(std::function<void()> onPressed);
  void setLoading(bool loading);
  bool isLoading() const { return loading_; }
  // The opacity it is drawn with now.
  double shownOpacity() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool hitButton(const QPoint& position) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void press();

  std::function<void()> onPressed_;
  bool loading_;
  toolkit::ui::Glyph icon_;
  double height_;
  toolkit::ui::AnimationController fade_;
  toolkit::ui::AnimationController spinner_;
};

}  // namespace morvane
