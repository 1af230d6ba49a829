#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvane::testbed {

struct SeedUser {
  std::string email;
  std::string password;
};

struct BackendOptions {
  int port = 0;  // 0 picks a free one
  std::string signingKeyFile;
  std::string tlsCertificateFile;
  std::string tlsKeyFile;
  std::vector<SeedUser> seedUsers;
  // Once this descriptor reads its end, the server stops: its starter holds
  // the other end, and a starter that dies without stopping it closes it.
  std::optional<int> lifelineFd;
};

class UsageError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// [--port N] --signing-key-file PATH --tls-cert PATH --tls-key PATH
// [--seed-user EMAIL:PASSWORD]... [--lifeline-fd N]; throws UsageError.
BackendOptions parseCommandLine(const std::vector<std::string>& arguments);

extern const char* const kUsage;

}  // namespace morvane::testbed
