/*
 * Pins down the text and colour steps of the load, the flag and the content of each tab. The load
 * cases check tvLoadText() and tvLoadColour() on the same value, while the tab test builds a
 * ServerListState by hand and compares only ids.
 */
#include "app/servers/tv/tv_location_look.h"

#include <gtest/gtest.h>

#include "app/components/tv_colours.h"

namespace morvane {
namespace {

struct LoadCase {
  double percent;
  const char* text;
  QColor colour;
};

class TvLoadTest : public testing::TestWithParam<LoadCase> {};

TEST_P(TvLoadTest, ShowsTheWholePercentAndItsColour) {
  EXPECT_EQ(tvLoadText(GetParam().percent), GetParam().text);
  EXPECT_EQ(tvLoadColour(GetParam().percent), GetParam().colour);
}

// 59.9 and 60, like 84.99 and 85, stand on either side of a colour step. They also show that the
// text is cut, as rounding would give 60 and 85.
INSTANTIATE_TEST_SUITE_P(Loads, TvLoadTest,
                         testing::Values(LoadCase{0, "0% load", tv_colours::kGreen},
                                         LoadCase{59.9, "59% load", tv_colours::kGreen},
                                         LoadCase{60, "60% load", tv_colours::kAmber},
                                         LoadCase{84.99, "84% load", tv_colours::kAmber},
                                         LoadCase{85, "85% load", tv_colours::kRed},
                                         LoadCase{100, "100% load", tv_colours::kRed}));

TEST(TvFlag, MakesRegionalIndicatorsOfTheCodeAndNothingOfAnEmptyOne) {
  // D and E are the fourth and fifth letters, so they give the fourth and fifth regional
  // indicators, whatever the case of the code.
  EXPECT_EQ(tvFlag("de"), QString::fromUtf8("\U0001F1E9\U0001F1EA"));
  EXPECT_EQ(tvFlag("DE"), QString::fromUtf8("\U0001F1E9\U0001F1EA"));
  EXPECT_TRUE(tvFlag("").isEmpty());
}

ServerLocation locationWithId(const char* id) {
  ServerLocation location;
  location.id = id;
  return location;
}

TEST(TvTabLocations, AllFavouritesInTheOrderOfAllAndTheRecents) {
  ServerListState state;
  state.locations = {locationWithId("a"), locationWithId("b"), locationWithId("c")};
  // The ids are out of list order and "gone" belongs to no location, so the tab holds a, then c.
  state.favouriteIds = {"c", "a", "gone"};
  state.recents = {locationWithId("b")};
  const auto ids = [](const std::vector<ServerLocation>& locations) {
    QStringList list;
    for (const ServerLocation& location : locations) list << location.id;
    return list;
  };
  EXPECT_EQ(ids(tvTabLocations(state, TvLocationTab::All)), QStringList({"a", "b", "c"}));
  EXPECT_EQ(ids(tvTabLocations(state, TvLocationTab::Favorites)), QStringList({"a", "c"}));
  EXPECT_EQ(ids(tvTabLocations(state, TvLocationTab::Recent)), QStringList({"b"}));
}

}  // namespace
}  // namespace morvane
