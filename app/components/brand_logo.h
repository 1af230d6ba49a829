#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <memory>

#include "app/components/brand_animation.h"
#include "app/components/logo_image.h"
#include "toolkit/ui/animation/animation_controller.h"

namespace morvane {

// The home screen's big logo: the brand animation, looping while the logo is
// on screen (still under reduced motion); the logo picture when the
// animation cannot be loaded; the shield glyph when neither can. In the light
// theme it sits on the dark disc with the accent's glow, like ShieldLogo,
// whose size and glow room it shares.
class BrandLogo final : public QWidget {
  Q_OBJECT

 public:
  explicit BrandLogo(double size = 188, QWidget* parent = nullptr);
  // With the document and picture given (empty or null: none), for tests.
  BrandLogo(double size, const QByteArray& animation, QImage logo, QWidget* parent = nullptr);
  ~BrandLogo() override;

  bool isAnimated() const { return animation_ != nullptr; }
  bool isPlaying() const { return loop_.isAnimating(); }
  double opacity() const { return opacity_; }
  // Drawn through the painter: an opacity effect would redraw the logo into
  // an offscreen picture on every frame of its animation.
  void setOpacity(double opacity);
  QSize sizeHint() const override;

 protected:
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  double size_;
  std::unique_ptr<BrandAnimation> animation_;
  QImage logo_;
  double opacity_ = 1;
  toolkit::ui::AnimationController loop_;
};

}  // namespace morvane
