#pragma once

#include <QPainter>
#include <QRectF>

namespace morvane {

// The dark disc a logo sits on in the light theme: filled in the logo's
// backdrop colour and, with a glow, haloed in the accent at 28 % opacity,
// spread like a box shadow of that blur radius. The halo reaches blurRadius
// beyond the disc; the caller leaves that room.
void paintLogoDisc(QPainter& painter, const QRectF& disc, double glowBlurRadius);

// Where a logo's content goes on its disc: the disc inset by 4 % of its size.
QRectF logoDiscContent(const QRectF& disc);

}  // namespace morvane
