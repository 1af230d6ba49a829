/*
 * Checks in one table which source the shown name comes from, taking the sources away row by row
 * until only the address is left.
 */
#include "app/auth/user_display_name.h"

#include <gtest/gtest.h>

#include <optional>

namespace morvane {
namespace {

// A row sets the four members the function reads; `what` is printed when the row fails.
struct DisplayNameCase {
  const char* what;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  QString email;
  QString expected;
};

TEST(UserDisplayName, FollowsNamesThenUserNameThenTheAddress) {
  // The first row has a user name too, which proves that real names win over it. The blank rows
  // use spaces and a tab, so they would fail if only empty texts counted as missing.
  const DisplayNameCase cases[] = {
      {"both names, trimmed", " Ada ", "Lovelace  ", "ada", "a@x.io", "Ada Lovelace"},
      {"first name only", "Ada", std::nullopt, "ada", "a@x.io", "Ada"},
      {"last name only", std::nullopt, "Lovelace", std::nullopt, "a@x.io", "Lovelace"},
      {"blank names fall to the user name", "   ", "\t", " ada ", "a@x.io", "ada"},
      {"blank user name falls to the address", std::nullopt, std::nullopt, "  ", "grace@x.io", "grace"},
      {"only up to the first at sign", std::nullopt, std::nullopt, std::nullopt, "a@b@x.io", "a"},
      {"an address without an at sign whole", std::nullopt, std::nullopt, std::nullopt, "local", "local"},
      {"an address that starts with the at sign", std::nullopt, std::nullopt, std::nullopt, "@x.io", ""},
      {"inner spaces of a name kept", "Mary Ann", "Smith", std::nullopt, "m@x.io", "Mary Ann Smith"},
  };
  for (const DisplayNameCase& c : cases) {
    User user;
    user.firstName = c.firstName;
    user.lastName = c.lastName;
    user.username = c.username;
    user.email = c.email;
    EXPECT_EQ(userDisplayName(user), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace morvane
