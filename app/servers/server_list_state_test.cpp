/*
 * Checks that a list state starts empty, that copyWith replaces just what it is given, and that
 * equality notices a change in any field. The copy and equality tests start from one filled state
 * in which no field has its default value, so a field lost in copying would show up as a
 * difference.
 */
#include "app/servers/server_list_state.h"

#include <gtest/gtest.h>

#include "app/servers/server_location_print.h"

namespace morvane {
namespace {

// Two of these are equal exactly when their ids match, since the other fields that equality
// compares are the same in each.
ServerLocation location(const char* id) { return ServerLocation{.id = QString::fromLatin1(id), .country = "DE"}; }

// Location b has a latency entry without a value, which is not the same as having no entry.
ServerListState filledState() {
  return ServerListState{.status = ServerListStatus::loaded,
                         .locations = {location("a"), location("b")},
                         .recents = {location("b")},
                         .favouriteIds = {QStringLiteral("a")},
                         .bestLocation = location("a"),
                         .searchQuery = QStringLiteral("ber"),
                         .latencyMs = {{QStringLiteral("a"), 12}, {QStringLiteral("b"), std::nullopt}}};
}

TEST(ServerListStateTest, StartsEmptyAndInitial) {
  const ServerListState state;
  EXPECT_EQ(state.status, ServerListStatus::initial);
  EXPECT_TRUE(state.locations.empty());
  EXPECT_TRUE(state.recents.empty());
  EXPECT_TRUE(state.favouriteIds.empty());
  EXPECT_EQ(state.bestLocation, std::nullopt);
  EXPECT_TRUE(state.searchQuery.isEmpty());
  EXPECT_TRUE(state.latencyMs.empty());
}

TEST(ServerListStateTest, ACopyWithNothingGivenIsEqualAndKeepsTheBestLocation) {
  const ServerListState state = filledState();
  const ServerListState copy = state.copyWith({});
  EXPECT_EQ(copy, state);
  EXPECT_EQ(copy.bestLocation, location("a"));
  // Equal states must hash alike, or hashed containers would miss an equal key.
  EXPECT_EQ(std::hash<ServerListState>{}(copy), std::hash<ServerListState>{}(state));
}

TEST(ServerListStateTest, ACopyReplacesOnlyTheGivenFields) {
  const ServerListState state = filledState();
  // An empty text and an empty map still count as given, so they clear their fields, while leaving
  // them out would keep the old values.
  const ServerListState copy = state.copyWith({.status = ServerListStatus::loading,
                                               .searchQuery = QString(),
                                               .latencyMs = std::map<QString, std::optional<int>>{}});
  EXPECT_EQ(copy.status, ServerListStatus::loading);
  EXPECT_TRUE(copy.searchQuery.isEmpty());
  EXPECT_TRUE(copy.latencyMs.empty());
  EXPECT_EQ(copy.locations, state.locations);
  EXPECT_EQ(copy.recents, state.recents);
  EXPECT_EQ(copy.favouriteIds, state.favouriteIds);
  EXPECT_EQ(copy.bestLocation, state.bestLocation);
}

TEST(ServerListStateTest, EveryFieldTakesPartInEquality) {
  const ServerListState state = filledState();
  // Each entry changes one field. The search text differs only in case, and the latencies only in
  // b, 30 against none.
  const ServerListState changed[] = {
      state.copyWith({.status = ServerListStatus::initial}),
      state.copyWith({.locations = std::vector<ServerLocation>{location("a")}}),
      state.copyWith({.recents = std::vector<ServerLocation>{}}),
      state.copyWith({.favouriteIds = std::set<QString>{QStringLiteral("b")}}),
      state.copyWith({.bestLocation = location("b")}),
      state.copyWith({.searchQuery = QStringLiteral("Ber")}),
      state.copyWith(
          {.latencyMs = std::map<QString, std::optional<int>>{{QStringLiteral("a"), 12}, {QStringLiteral("b"), 30}}}),
  };
  for (const auto& other : changed) EXPECT_NE(other, state);
}

}  // namespace
}  // namespace morvane
