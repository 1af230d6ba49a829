/*
 * Checks how a base size, a DPI and an optional work area become a window rectangle, and how the
 * minimum tracking size scales. The rows cover centring, clamping and the fallback origin, all in
 * physical pixels.
 */
#include "host/window/window_geometry.h"

#include <gtest/gtest.h>

namespace morvane::host {

// GoogleTest finds this by argument-dependent lookup, so it must stay outside the unnamed
// namespace below for failures to print readable rectangles.
void PrintTo(const PixelRect& rect, std::ostream* out) {
  *out << rect.width << "x" << rect.height << " at (" << rect.x << ", " << rect.y << ")";
}

namespace {

TEST(InitialWindowRectTest, PlacesTheWindowAsTheScreenAllows) {
  struct Case {
    const char* name;
    int dpi;
    std::optional<PixelRect> workArea;
    PixelRect expected;
  };
  // Halves truncate as well as products: at 120 DPI 430 * 1.25 = 537.5 becomes 537, and (1920 -
  // 537) / 2 = 691.5 becomes 691.
  const Case cases[] = {
      {"96 DPI, large work area: unscaled and centred",
       96,
       PixelRect{0, 0, 1920, 1040},
       {745, 110, 430, 820}},
      {"144 DPI, tall enough: scaled by 1.5",
       144,
       PixelRect{0, 0, 2560, 1400},
       {957, 85, 645, 1230}},
      {"144 DPI, 1040 high: clamped, at the work area's top",
       144,
       PixelRect{0, 0, 2560, 1040},
       {957, 0, 645, 1040}},
      {"work area not at the origin: centred in it",
       96,
       PixelRect{-1920, 40, 1920, 1000},
       {-1920 + 745, 40 + 90, 430, 820}},
      {"narrow work area: width clamped too",
       144,
       PixelRect{100, 0, 600, 2000},
       {100, 385, 600, 1230}},
      {"120 DPI: products truncated", 120, PixelRect{0, 0, 1920, 1200}, {691, 87, 537, 1025}},
      {"monitor unreadable: origin, scaled size", 96, std::nullopt, {10, 10, 430, 820}},
      {"monitor unreadable at 144 DPI", 144, std::nullopt, {10, 10, 645, 1230}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InitialWindowRect(kInitialWindowSize, kFallbackWindowOrigin, c.dpi, c.workArea),
              c.expected)
        << c.name;
  }
}

TEST(MinimumTrackingSizeTest, ScalesWithTheDpi) {
  // 96 DPI is the unscaled base, so 120 DPI multiplies by 1.25: 380 becomes 475.
  EXPECT_EQ(MinimumTrackingSize(96), (PixelSize{380, 640}));
  EXPECT_EQ(MinimumTrackingSize(144), (PixelSize{570, 960}));
  EXPECT_EQ(MinimumTrackingSize(120), (PixelSize{475, 800}));
}

}  // namespace
}  // namespace morvane::host
