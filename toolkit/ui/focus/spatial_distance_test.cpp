/*
 * Checks spatialDistance() from one fixed origin box with two tables of cases. The first asks only
 * whether a candidate gets a score at all; the second requires the nearer of two boxes to score
 * lower. No case pins an exact score, only the order.
 */
#include "toolkit/ui/focus/spatial_distance.h"

#include <gtest/gtest.h>

namespace toolkit::ui {
namespace {

// Spans 100 to 150 on both axes, so a candidate that starts at 150 just touches it.
const QRectF kOrigin(100, 100, 50, 50);

struct TowardsCase {
  const char* name;
  QRectF candidate;
  FocusDirection direction;
  bool counts;
};

class SpatialDistanceTowards : public testing::TestWithParam<TowardsCase> {};

TEST_P(SpatialDistanceTowards, CountsOnlyWhatLiesThatWay) {
  const TowardsCase& c = GetParam();
  EXPECT_EQ(spatialDistance(kOrigin, c.candidate, c.direction).has_value(), c.counts);
}

// For Right, a box overlapping the origin must start at 100 or later and end past 150: 120 to 170
// counts, 120 to 150 does not, and 50 to 250 fails by starting too early.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpatialDistanceTowards,
    testing::Values(
        TowardsCase{"RightOfIt", {200, 100, 50, 50}, FocusDirection::Right, true},
        TowardsCase{"TouchingOnTheRight", {150, 100, 50, 50}, FocusDirection::Right, true},
        TowardsCase{"RightAndFarBelow", {200, 400, 50, 50}, FocusDirection::Right, true},
        TowardsCase{"BehindWhenMovingRight", {0, 100, 50, 50}, FocusDirection::Right, false},
        TowardsCase{"PartlyOverlappingOnTheRight", {120, 110, 50, 20}, FocusDirection::Right, true},
        TowardsCase{"OverlapWithoutPassingTheRightEdge", {120, 110, 30, 20}, FocusDirection::Right,
                    false},
        TowardsCase{"AroundIt", {50, 50, 200, 200}, FocusDirection::Right, false},
        TowardsCase{"LeftOfIt", {0, 100, 50, 50}, FocusDirection::Left, true},
        TowardsCase{"PartlyOverlappingOnTheLeft", {80, 110, 50, 20}, FocusDirection::Left, true},
        TowardsCase{"AboveIt", {100, 0, 50, 50}, FocusDirection::Up, true},
        TowardsCase{"BelowWhenMovingUp", {100, 200, 50, 50}, FocusDirection::Up, false},
        TowardsCase{"BelowIt", {300, 200, 50, 50}, FocusDirection::Down, true},
        TowardsCase{"SameRowWhenMovingDown", {200, 100, 50, 50}, FocusDirection::Down, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct NearerCase {
  const char* name;
  FocusDirection direction;
  QRectF nearer;
  QRectF farther;
};

class SpatialDistanceOrder : public testing::TestWithParam<NearerCase> {};

TEST_P(SpatialDistanceOrder, PrefersTheNearer) {
  const NearerCase& c = GetParam();
  const auto nearer = spatialDistance(kOrigin, c.nearer, c.direction);
  const auto farther = spatialDistance(kOrigin, c.farther, c.direction);
  // A missing score must stop the test here, before the dereferences below.
  ASSERT_TRUE(nearer && farther);
  EXPECT_LT(*nearer, *farther);
}

// The same-row box at 400 has a gap of 250 and scores 250 + 250 = 500. The box at (155, 200) is 5
// along and 50 across, about 50 + 5 + 30 * 50 = 1555, so the row wins. Overlap takes a score below
// zero: sharing 30 by 50 gives about -39, sharing 10 by 50 about -22.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpatialDistanceOrder,
    testing::Values(
        NearerCase{"CloserOnTheSameRow", FocusDirection::Right, {170, 100, 50, 50}, {300, 100, 50, 50}},
        // A row is kept even when the next row's control is closer.
        NearerCase{"SameRowOverACloserOneBelow", FocusDirection::Right, {400, 100, 50, 50},
                   {155, 200, 50, 50}},
        // Across a column the weight is light: a near control a little aside wins.
        NearerCase{"CloserColumnSlightlyAside", FocusDirection::Down, {160, 160, 50, 50},
                   {100, 400, 50, 50}},
        NearerCase{"SharingMoreArea", FocusDirection::Right, {120, 100, 50, 50}, {140, 100, 50, 50}},
        NearerCase{"OverlappingOverTouching", FocusDirection::Up, {100, 60, 50, 50}, {100, 50, 50, 50}},
        NearerCase{"CloserOnTheLeft", FocusDirection::Left, {40, 100, 50, 50}, {0, 100, 50, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace toolkit::ui
