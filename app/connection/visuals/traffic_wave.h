#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "app/connection/visuals/wave_painter.h"
#include "toolkit/ui/animation/animation_controller.h"

namespace morvane {

// The full-width, 34-high strip with the traffic wave. Its phase loop is
// made the first time the strip is drawn with motion allowed; under reduced
// motion the strip stays empty.
class TrafficWave final : public QWidget {
 public:
  explicit TrafficWave(QWidget* parent = nullptr);

  void setAmplitude(double amplitude);
  double amplitude() const { return amplitude_; }

  // What the strip paints now; none while it stays empty.
  std::optional<WavePainter> wavePainter() const;
  bool hasPhase() const { return phase_ != nullptr; }

  QSize sizeHint() const override { return {0, kHeight}; }
  static constexpr int kHeight = 34;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double amplitude_ = 0;
  std::unique_ptr<toolkit::ui::AnimationController> phase_;
};

}  // namespace morvane
