#pragma once

#include <QGraphicsEffect>
#include <functional>

namespace morvane {

// Draws a widget and its children as one picture, faded and scaled about its
// centre by the values it asks for at each paint.
class FadeScaleEffect final : public QGraphicsEffect {
 public:
  using Value = std::function<double()>;

  // `maxScale`: how far past 1 the scale may go, for the area to repaint.
  FadeScaleEffect(Value opacity, Value scale, double maxScale, QObject* parent = nullptr);

  QRectF boundingRectFor(const QRectF& rect) const override;

 protected:
  void draw(QPainter* painter) override;

 private:
  Value opacity_;
  Value scale_;
  double maxScale_;
};

}  // namespace morvane
