/*
 * Checks that operator== and hashValue agree, first on a table of model pairs and then on
 * variants, containers and optionals. The sample types list their fields in hash(), which
 * hashValue prefers over std::hash. The last test puts a model into unordered sets, where equality
 * and hash have to work together.
 */
#include "app/shell/state/value_equality.h"

#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace morvane {
namespace {

// A model whose equality fields are some of its fields: the measured latency
// is not part of what the location is.
struct SampleLocation {
  std::string id;
  QString name;
  std::vector<std::string> tags;
  // Left out of both operator== and hash(). Leaving it out of only one would let equal values hash
  // differently, or make values that differ share a hash.
  std::optional<int> latencyMs;

  bool operator==(const SampleLocation& other) const { return id == other.id && name == other.name && tags == other.tags; }
  std::size_t hash() const { return hashFields(id, name, tags); }
};

// An event without fields: every value equals every other.
struct SampleRefreshRequested {
  bool operator==(const SampleRefreshRequested&) const = default;
  // With no fields hashFields returns its starting seed, the field count 0, so the hash is the
  // same constant for each value.
  std::size_t hash() const { return hashFields(); }
};

}  // namespace
}  // namespace morvane

// The anonymous namespace is closed above because a std::hash specialisation has to be declared in
// a namespace that encloses std. ValueHash calls hashValue, which tests for the hash() member
// before std::hash; the other way round, the two would call each other without end.
template <>
struct std::hash<morvane::SampleLocation> : morvane::ValueHash {};

namespace morvane {
namespace {

// One row of the table: two values and whether they should count as equal.
struct EqualityCase {
  const char* name;
  SampleLocation first;
  SampleLocation second;
  bool equal;
};

// Carries the rows for TEST_P only. The plain TESTs below share the suite name but run on
// testing::Test.
class ValueEqualityTest : public testing::TestWithParam<EqualityCase> {};

TEST_P(ValueEqualityTest, EqualityAndHashAgree) {
  const auto& param = GetParam();
  EXPECT_EQ(param.first == param.second, param.equal);
  if (param.equal) {
    EXPECT_EQ(hashValue(param.first), hashValue(param.second));
  } else {
    // Hashes of unequal values may collide in general; this expects only that these fixed rows do
    // not.
    EXPECT_NE(hashValue(param.first), hashValue(param.second));
  }
}

// The order row passes because combine() shifts the seed between items, so position matters. In
// the boundary row both sides join to "abc", but id and name are hashed one by one, so ab+c and
// a+bc differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueEqualityTest,
    testing::Values(
        EqualityCase{"SameFields", {"de", "Berlin", {"p2p"}, 20}, {"de", "Berlin", {"p2p"}, 20}, true},
        EqualityCase{"OnlyANonEqualityFieldDiffers", {"de", "Berlin", {}, 20}, {"de", "Berlin", {}, std::nullopt}, true},
        EqualityCase{"IdDiffers", {"de", "Berlin", {}, {}}, {"fr", "Berlin", {}, {}}, false},
        EqualityCase{"NameDiffers", {"de", "Berlin", {}, {}}, {"de", "Munich", {}, {}}, false},
        EqualityCase{"ListContentsDiffer", {"de", "Berlin", {"p2p"}, {}}, {"de", "Berlin", {"tv"}, {}}, false},
        EqualityCase{"ListOrderDiffers", {"de", "Berlin", {"p2p", "tv"}, {}}, {"de", "Berlin", {"tv", "p2p"}, {}}, false},
        EqualityCase{"FieldBoundariesDiffer", {"ab", "c", {}, {}}, {"a", "bc", {}, {}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValueEqualityTest, AClassWithoutFieldsEqualsEveryValueOfItsClass) {
  EXPECT_EQ(SampleRefreshRequested{}, SampleRefreshRequested{});
  EXPECT_EQ(hashValue(SampleRefreshRequested{}), hashValue(SampleRefreshRequested{}));
}

// Both alternatives hold the same text and their hash() results are equal, so only the variant's
// index, 0 or 1, which hashValue puts in front, tells the two hashes apart.
TEST(ValueEqualityTest, AlternativesOfAVariantAreEqualOnlyWhenOfTheSameClass) {
  struct Connected {
    std::string server;
    bool operator==(const Connected&) const = default;
    std::size_t hash() const { return hashFields(server); }
  };
  struct Connecting {
    std::string server;
    bool operator==(const Connecting&) const = default;
    std::size_t hash() const { return hashFields(server); }
  };
  using State = std::variant<Connected, Connecting>;
  const State connected = Connected{"de"};
  EXPECT_EQ(connected, State(Connected{"de"}));
  EXPECT_EQ(hashValue(connected), hashValue(State(Connected{"de"})));
  EXPECT_NE(connected, State(Connecting{"de"}));
  EXPECT_NE(hashValue(connected), hashValue(State(Connecting{"de"})));
}

TEST(ValueEqualityTest, UnorderedContainersHashByContentsWhateverTheirOrder) {
  std::unordered_set<std::string> small{"a", "b", "c"};
  std::unordered_set<std::string> large;
  // More buckets and the reversed insertion can give another iteration order than small has. The
  // hash adds up the mixed item hashes, and a sum doesn't depend on order.
  large.reserve(1024);
  for (const char* item : {"c", "b", "a"}) large.insert(item);
  std::unordered_map<std::string, int> first{{"x", 1}, {"y", 2}};
  std::unordered_map<std::string, int> second;
  second.reserve(512);
  second.emplace("y", 2);
  second.emplace("x", 1);

  ASSERT_EQ(small, large);
  EXPECT_EQ(hashFields(small), hashFields(large));
  ASSERT_EQ(first, second);
  EXPECT_EQ(hashFields(first), hashFields(second));
  // A map item is a pair and is hashed as key and value, so changing a value under the same key
  // changes the result.
  second["x"] = 3;
  EXPECT_NE(hashFields(first), hashFields(second));
}

TEST(ValueEqualityTest, OrderedContainersAndOptionalsHashByContents) {
  const std::map<std::string, std::set<int>> map{{"de", {1, 2}}};
  // The inner set sorts itself, so {2, 1} is stored and hashed as {1, 2}.
  EXPECT_EQ(hashFields(map), hashFields(std::map<std::string, std::set<int>>{{"de", {2, 1}}}));
  EXPECT_NE(hashFields(map), hashFields(std::map<std::string, std::set<int>>{{"de", {1}}}));
  const std::optional<std::string> none;
  const std::optional<std::string> empty = "";
  // std::optional<std::string> has a std::hash of its own, so hashValue takes that branch before
  // reaching its optional one.
  EXPECT_NE(hashFields(none), hashFields(empty));
}

TEST(ValueEqualityTest, ModelsServeAsKeysOfUnorderedContainers) {
  // One set finds its hasher through the std::hash specialisation, the other names ValueHash; both
  // compare with operator==. The second insert differs only in latency, so it is dropped as a
  // duplicate.
  std::unordered_set<SampleLocation> byStdHash;
  std::unordered_set<SampleLocation, ValueHash> byValueHash;
  byStdHash.insert({"de", "Berlin", {}, 10});
  byStdHash.insert({"de", "Berlin", {}, 99});
  byValueHash.insert({"fr", "Paris", {}, {}});
  byValueHash.insert({"fr", "Paris", {}, 5});
  EXPECT_EQ(byStdHash.size(), 1u);
  EXPECT_EQ(byValueHash.size(), 1u);
}

}  // namespace
}  // namespace morvane
