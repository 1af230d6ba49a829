/*
 * Feeds the argument readers tables of well-formed and malformed arguments and compares each
 * result with the expected one. Each table holds arguments that are no map, a map without the key
 * and a map whose key has a value of another type, and all three must give what an absent value
 * gives. The row's name is printed with a failure, since the loops share one check.
 */
#include "host/vpn_plugin/method_arguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace morvane::host {
namespace {

using toolkit::EncodableList;
using toolkit::EncodableMap;
using toolkit::EncodableValue;

TEST(ReadConnectArgsTest, NeedsAMapWithATextConfigAndTakesATextServerName) {
  struct Case {
    std::string name;
    EncodableValue arguments;
    // Config first, then server name; none when the read as a whole must fail.
    std::optional<std::pair<std::string, std::string>> expected;
  };
  // Only the config can make the read fail: a server name of 7 or null still gives arguments, with
  // an empty name. An empty config is a text like any other and is accepted. Keys are matched
  // exactly, so "Config" does not stand in for "config".
  const std::vector<Case> cases = {
      {"no arguments", EncodableValue(), std::nullopt},
      {"a list", EncodableList{EncodableValue("{}")}, std::nullopt},
      {"a text", EncodableValue("{}"), std::nullopt},
      {"an empty map", EncodableMap{}, std::nullopt},
      {"a numeric config", EncodableMap{{"config", 5}}, std::nullopt},
      {"a null config", EncodableMap{{"config", EncodableValue()}}, std::nullopt},
      {"a list config", EncodableMap{{"config", EncodableList{EncodableValue("{}")}}}, std::nullopt},
      {"the key in another case", EncodableMap{{"Config", "{}"}}, std::nullopt},
      {"only a server name", EncodableMap{{"serverName", "Oslo"}}, std::nullopt},
      {"a text config", EncodableMap{{"config", "{}"}}, std::pair{"{}", ""}},
      {"an empty text config", EncodableMap{{"config", ""}}, std::pair{"", ""}},
      {"a server name", EncodableMap{{"config", "{}"}, {"serverName", "Zürich 2"}}, std::pair{"{}", "Zürich 2"}},
      {"a numeric server name", EncodableMap{{"config", "{}"}, {"serverName", 7}}, std::pair{"{}", ""}},
      {"a null server name", EncodableMap{{"config", "{}"}, {"serverName", EncodableValue()}}, std::pair{"{}", ""}},
      {"other members", EncodableMap{{"config", "{}"}, {"extra", true}}, std::pair{"{}", ""}},
  };
  for (const Case& c : cases) {
    const std::optional<ConnectArgs> args = ReadConnectArgs(c.arguments);
    // Ends the test on a mismatch, because the lines below read both optionals and need them to be
    // filled.
    ASSERT_EQ(args.has_value(), c.expected.has_value()) << c.name;
    if (!args) continue;
    EXPECT_EQ(args->config, c.expected->first) << c.name;
    EXPECT_EQ(args->serverName, c.expected->second) << c.name;
  }
}

// Nothing is converted: the number 1 in either width and the text "true" give none. A false that
// was given must come back as false, or it would look like a missing one.
TEST(ReadBoolTest, OnlyABoolCounts) {
  struct Case {
    std::string name;
    EncodableValue arguments;
    std::optional<bool> expected;
  };
  const std::vector<Case> cases = {
      {"true", EncodableMap{{"enabled", true}}, true},
      {"false", EncodableMap{{"enabled", false}}, false},
      {"a 32-bit number", EncodableMap{{"enabled", 1}}, std::nullopt},
      {"a 64-bit number", EncodableMap{{"enabled", std::int64_t{1}}}, std::nullopt},
      {"a text", EncodableMap{{"enabled", "true"}}, std::nullopt},
      {"null", EncodableMap{{"enabled", EncodableValue()}}, std::nullopt},
      {"missing", EncodableMap{{"boot", true}}, std::nullopt},
      {"no map", EncodableValue(true), std::nullopt},
      {"no arguments", EncodableValue(), std::nullopt},
  };
  // The "missing" row holds a true under "boot", so it gives none only if the lookup goes by the
  // key.
  for (const Case& c : cases) EXPECT_EQ(ReadBool(c.arguments, "enabled"), c.expected) << c.name;
}

TEST(ReadTextListTest, TakesTheTextItemsInOrderAndNothingFromAnythingButAList) {
  struct Case {
    std::string name;
    EncodableValue arguments;
    std::vector<std::string> expected;
  };
  // Order and repeats are kept: "/usr/bin/b" stays ahead of "/usr/bin/a", and "/a" comes back
  // twice. A nested list is one item that is not a text, so it is skipped whole and "/opt/nested"
  // does not appear.
  const std::vector<Case> cases = {
      {"texts", EncodableMap{{"apps", EncodableList{EncodableValue("/usr/bin/b"), EncodableValue("/usr/bin/a")}}},
       {"/usr/bin/b", "/usr/bin/a"}},
      {"other items skipped",
       EncodableMap{{"apps", EncodableList{EncodableValue("/opt/x"), EncodableValue(5), EncodableValue(),
                                           EncodableList{EncodableValue("/opt/nested")}, EncodableValue("/opt/y")}}},
       {"/opt/x", "/opt/y"}},
      {"duplicates kept", EncodableMap{{"apps", EncodableList{EncodableValue("/a"), EncodableValue("/a")}}}, {"/a", "/a"}},
      {"an empty list", EncodableMap{{"apps", EncodableList{}}}, {}},
      {"a text", EncodableMap{{"apps", "/usr/bin/a"}}, {}},
      {"a map", EncodableMap{{"apps", EncodableMap{{"0", "/usr/bin/a"}}}}, {}},
      {"missing", EncodableMap{}, {}},
      {"no map", EncodableList{EncodableValue("/usr/bin/a")}, {}},
      {"no arguments", EncodableValue(), {}},
  };
  // An empty list and a missing one give the same empty result, so a caller cannot tell them
  // apart.
  for (const Case& c : cases) EXPECT_EQ(ReadTextList(c.arguments, "apps"), c.expected) << c.name;
}

}  // namespace
}  // namespace morvane::host
