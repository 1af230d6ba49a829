#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>

namespace toolkit::ui {

// A filled circle blurred with sigma (a head, a spark, a dot's halo). Its
// mask is blurred once per radius and sigma and cached (radii in steps of
// 1/8 pixel, so a pulsing radius keeps a handful of masks); per draw it is
// only moved (to the nearest device pixel), tinted with the colour's red,
// green and blue, and faded by the colour's alpha. Keep the number of distinct colours small: each is a tint
// of its own in the cache.
void paintBlurredDisc(QPainter& painter, QPointF centre, double radius, double sigma, const QColor& colour);

}  // namespace toolkit::ui
