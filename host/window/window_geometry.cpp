/*
 * Works out the window's first rectangle and minimum size; sizes scale with the DPI, positions do
 * not.
 */
#include "host/window/window_geometry.h"

#include <algorithm>

namespace morvane::host {

PixelSize ScaleToDpi(PixelSize units, int dpi) {
  // Needs floating point: 120 / 96 is 1.25, so 430 becomes 537.
  const double scale = static_cast<double>(dpi) / kUnitDpi;
  return {static_cast<int>(units.width * scale), static_cast<int>(units.height * scale)};
}

PixelRect InitialWindowRect(PixelSize size, PixelPoint origin, int dpi,
                            const std::optional<PixelRect>& workArea) {
  PixelSize scaled = ScaleToDpi(size, dpi);
  if (!workArea) return {origin.x, origin.y, scaled.width, scaled.height};
  // Clamping before centring keeps the margins from going negative: 820 in a height of 700 becomes
  // 700, margin 0.
  scaled.width = std::min(scaled.width, workArea->width);
  scaled.height = std::min(scaled.height, workArea->height);
  return {workArea->x + (workArea->width - scaled.width) / 2,
          workArea->y + (workArea->height - scaled.height) / 2, scaled.width, scaled.height};
}

PixelSize MinimumTrackingSize(int dpi) { return ScaleToDpi(kMinimumWindowSize, dpi); }

}  // namespace morvane::host
