#pragma once

#include <optional>

namespace morvane::host {

struct PixelPoint {
  int x;
  int y;
  bool operator==(const PixelPoint&) const = default;
};

struct PixelSize {
  int width;
  int height;
  bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
  int x;
  int y;
  int width;
  int height;
  bool operator==(const PixelRect&) const = default;
};

// Sizes below are in units of 96 DPI.
inline constexpr int kUnitDpi = 96;
inline constexpr PixelSize kInitialWindowSize{430, 820};
inline constexpr PixelSize kMinimumWindowSize{380, 640};
// Where the window goes when the monitor cannot be read; in pixels, unscaled.
inline constexpr PixelPoint kFallbackWindowOrigin{10, 10};

// `units` at `dpi`, each side truncated toward zero.
PixelSize ScaleToDpi(PixelSize units, int dpi);

// The window's first place: `size` scaled to `dpi`, clamped to the work area
// and centred in it; at `origin` when the monitor's work area is unknown.
PixelRect InitialWindowRect(PixelSize size, PixelPoint origin, int dpi,
                            const std::optional<PixelRect>& workArea);

PixelSize MinimumTrackingSize(int dpi);

}  // namespace morvane::host
