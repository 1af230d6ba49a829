#pragma once

#include <QRegion>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "app/connection/visuals/particle_network_painter.h"
#include "toolkit/ui/animation/ticker.h"

namespace morvane {

// The particle layer between the home page's backdrop and its content. Its
// 26 particles come from the seed 14, so every opening shows the same
// picture; a frame ticker moves them unless reduced motion is asked when the
// layer is made (or later, until it moves). Once moving, it keeps moving.
// A frame repaints only the pixels the network covered and now covers, so
// the content above it repaints only where the network shows through.
class ParticleBackground final : public QWidget {
 public:
  explicit ParticleBackground(QWidget* parent = nullptr);

  const std::vector<Particle>& particles() const { return particles_; }
  bool isMoving() const { return ticker_ != nullptr; }
  // Seconds since the ticker started; 0 while standing still.
  double time() const;

  ParticleNetworkPainter networkPainter() const { return {particles_, time()}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void startUnlessReduced();
  void repaintMoved();

  std::vector<Particle> particles_;
  std::unique_ptr<toolkit::ui::Ticker> ticker_;
  // The pixels on screen that may show the network.
  QRegion covered_;
  // What the frame asked for last will cover.
  struct Coverage {
    double t;
    QSize size;
    QRegion region;
  };
  std::optional<Coverage> next_;
};

}  // namespace morvane
