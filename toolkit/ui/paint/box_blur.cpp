#include "toolkit/ui/paint/box_blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace toolkit::ui {
namespace {

constexpr int kPasses = 3;

// A box of radius r with the weight alpha (0..1) on each of the next two
// values: a box of any width, so that three passes have exactly the variance
// of the Gaussian (plain boxes come only in odd widths, too coarse for small
// sigmas).
struct Box {
  int radius;
  double alpha;
};

Box boxFor(double sigma) {
  const double variance = sigma * sigma / kPasses;
  const int r = int(std::floor((std::sqrt(12 * variance + 1) - 1) / 2));
  const double alpha = (2 * r + 1) * (r * (r + 1) / 3.0 - variance) / (2 * (variance - (r + 1) * (r + 1)));
  return {r, alpha};
}

// One pass along a line of count values spaced stride apart.
void boxLine(float* line, int count, int stride, Box box, std::vector<float>& scratch) {
  const int r = box.radius;
  const double weight = 2 * r + 1 + 2 * box.alpha;
  scratch.assign(size_t(count) + 2 * (r + 1), 0.0f);
  float* values = scratch.data() + r + 1;  // zeros on both sides
  for (int i = 0; i < count; ++i) values[i] = line[i * stride];
  double sum = 0;
  for (int i = -r; i <= r; ++i) sum += values[i];
  for (int i = 0; i < count; ++i) {
    line[i * stride] = float((sum + box.alpha * (values[i - r - 1] + values[i + r + 1])) / weight);
    sum += values[i + r + 1] - values[i - r];
  }
}

}  // namespace

void blurAlphaMask(QImage& mask, double sigma) {
  Q_ASSERT(mask.format() == QImage::Format_Alpha8);
  if (sigma <= 0 || mask.isNull()) return;
  const int w = mask.width();
  const int h = mask.height();
  std::vector<float> values(size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    const uchar* row = mask.constScanLine(y);
    for (int x = 0; x < w; ++x) values[size_t(y) * w + x] = row[x];
  }
  std::vector<float> scratch;
  const Box box = boxFor(sigma);
  for (int pass = 0; pass < kPasses; ++pass) {
    for (int y = 0; y < h; ++y) boxLine(&values[size_t(y) * w], w, 1, box, scratch);
    for (int x = 0; x < w; ++x) boxLine(&values[x], h, w, box, scratch);
  }
  for (int y = 0; y < h; ++y) {
    uchar* row = mask.scanLine(y);
    for (int x = 0; x < w; ++x)
      row[x] = uchar(std::lround(std::clamp(values[size_t(y) * w + x], 0.0f, 255.0f)));
  }
}

}  // namespace toolkit::ui
