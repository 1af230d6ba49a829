#pragma once

#include <QImage>

namespace toolkit::ui {

// Blurs an alpha mask (QImage::Format_Alpha8) in place: three box-blur passes
// each way, which together approximate a Gaussian of sigma (in pixels of the
// image) with its exact variance. Outside the image counts as transparent; leave a margin of 3 sigma
// around what is drawn.
void blurAlphaMask(QImage& mask, double sigma);

}  // namespace toolkit::ui
