#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRadialGradient>

namespace toolkit::ui {

// A round glow without blurring at paint time: a radial gradient whose stops
// follow the Gaussian profile, colour's alpha times exp(-r^2 / (2 sigma^2)),
// down to transparent at kGlowReach sigmas.
inline constexpr double kGlowReach = 4;

QRadialGradient gaussianGlow(QPointF centre, double sigma, const QColor& colour);
// Fills the glow's disc (radius kGlowReach x sigma) around centre.
void paintGaussianGlow(QPainter& painter, QPointF centre, double sigma, const QColor& colour);

// The sigma of a blur given as a blur radius (as for box shadows).
double sigmaForBlurRadius(double blurRadius);

}  // namespace toolkit::ui
