/*
 * Turns the argument list into BackendOptions by reading it as pairs of name and value, with each
 * value parsed or stored as its name asks. Anything unusable is thrown as UsageError. Required
 * options are checked after the loop, so their order does not matter.
 */
#include "testbed/backend/command_line.h"

#include <charconv>

namespace morvane::testbed {

const char* const kUsage =
    "usage: morvane-backend [--port N] --signing-key-file PATH --tls-cert PATH --tls-key PATH "
    "[--seed-user EMAIL:PASSWORD]... [--lifeline-fd N]";

namespace {

std::optional<int> parseNumber(const std::string& text) {
  int number = -1;
  // The whole text must be the number: "12x" stops at the x and fails the end test, while "", "+5"
  // and an overflowing number fail too. "-1" parses, so callers check the range themselves.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

int parsePort(const std::string& text) {
  const std::optional<int> port = parseNumber(text);
  if (!port || *port < 0 || *port > 65535) throw UsageError("--port needs a number from 0 to 65535");
  return *port;
}

int parseDescriptor(const std::string& text) {
  const std::optional<int> descriptor = parseNumber(text);
  if (!descriptor || *descriptor < 0) throw UsageError("--lifeline-fd needs a file descriptor's number");
  return *descriptor;
}

SeedUser parseSeedUser(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
    throw UsageError("--seed-user needs EMAIL:PASSWORD");
  }
  return {text.substr(0, colon), text.substr(colon + 1)};
}

}  // namespace

BackendOptions parseCommandLine(const std::vector<std::string>& arguments) {
  BackendOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // Tested before the name is looked at, so an unknown option at the end is reported as needing
    // a value.
    if (i + 1 >= arguments.size()) throw UsageError(name + " needs a value");
    // The value is taken as it stands, even if it starts with dashes. A repeated option overwrites
    // the earlier value, except --seed-user, which adds one.
    const std::string& value = arguments[++i];
    if (name == "--port") {
      options.port = parsePort(value);
    } else if (name == "--signing-key-file") {
      options.signingKeyFile = value;
    } else if (name == "--tls-cert") {
      options.tlsCertificateFile = value;
    } else if (name == "--tls-key") {
      options.tlsKeyFile = value;
    } else if (name == "--seed-user") {
      options.seedUsers.push_back(parseSeedUser(value));
    } else if (name == "--lifeline-fd") {
      options.lifelineFd = parseDescriptor(value);
    } else {
      throw UsageError("unknown option " + name);
    }
  }
  // An empty value counts as missing.
  if (options.signingKeyFile.empty()) throw UsageError("--signing-key-file is required");
  if (options.tlsCertificateFile.empty() || options.tlsKeyFile.empty()) {
    throw UsageError("--tls-cert and --tls-key are required");
  }
  return options;
}

}  // namespace morvane::testbed
