/*
 * Checks the command line parser from both sides: one call that sets every option and compares the
 * results, then a minimal valid line and a table of lines that must throw UsageError.
 */
#include "testbed/backend/command_line.h"

#include <gtest/gtest.h>

namespace morvane::testbed {
namespace {

TEST(CommandLine, ReadsEveryOption) {
  const BackendOptions options =
      parseCommandLine({"--port", "8443", "--signing-key-file", "k", "--tls-cert", "c", "--tls-key", "p",
                        "--seed-user", "a@example.com:pa:ss", "--seed-user", "b@example.com:x", "--lifeline-fd", "0"});
  EXPECT_EQ(options.port, 8443);
  EXPECT_EQ(options.signingKeyFile, "k");
  EXPECT_EQ(options.tlsCertificateFile, "c");
  EXPECT_EQ(options.tlsKeyFile, "p");
  // ASSERT ends the test on a wrong count, so the indexing below stays in range.
  ASSERT_EQ(options.seedUsers.size(), 2u);
  EXPECT_EQ(options.seedUsers[0].email, "a@example.com");
  EXPECT_EQ(options.seedUsers[0].password, "pa:ss");
  EXPECT_EQ(options.seedUsers[1].password, "x");
  // Descriptor 0 is a valid value and must differ from an option that was not given, which the
  // next test expects as nullopt.
  EXPECT_EQ(options.lifelineFd, 0);
}

TEST(CommandLine, RefusesWhatItCannotUse) {
  // The smallest line that is accepted. Showing that it parses proves that the longer lines below
  // fail because of the pair added to it.
  const std::vector<std::string> complete = {"--signing-key-file", "k", "--tls-cert", "c", "--tls-key", "p"};
  EXPECT_EQ(parseCommandLine(complete).port, 0);
  EXPECT_EQ(parseCommandLine(complete).lifelineFd, std::nullopt);
  // The first two rows lack a required option, the next six add one bad pair to the complete line,
  // and the last has a name without a value.
  const std::vector<std::vector<std::string>> bad = {
      {"--tls-cert", "c", "--tls-key", "p"},
      {"--signing-key-file", "k", "--tls-cert", "c"},
      {"--signing-key-file", "k", "--tls-cert", "c", "--tls-key", "p", "--port", "70000"},
      {"--signing-key-file", "k", "--tls-cert", "c", "--tls-key", "p", "--port", "12x"},
      {"--signing-key-file", "k", "--tls-cert", "c", "--tls-key", "p", "--seed-user", "nobody"},
      {"--signing-key-file", "k", "--tls-cert", "c", "--tls-key", "p", "--lifeline-fd", "-1"},
      {"--signing-key-file", "k", "--tls-cert", "c", "--tls-key", "p", "--lifeline-fd", "stdin"},
      {"--signing-key-file", "k", "--tls-cert", "c", "--tls-key", "p", "--verbose", "yes"},
      {"--signing-key-file"},
  };
  for (const auto& arguments : bad) EXPECT_THROW(parseCommandLine(arguments), UsageError);
}

}  // namespace
}  // namespace morvane::testbed
