#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace morvane::testbed {

struct Node {
  const char* id;
  const char* name;
  const char* country;
  const char* countryName;
  const char* city;
  const char* serverAddress;  // a loopback address of its own
};

struct Connection {
  std::string id;
  std::string accountId;
  const Node* node;
  std::string protocol;
  std::string startedAt;
  // The tunnel credentials of this connection only.
  std::string uuid;
  std::string publicKey;
  std::string shortId;
  std::optional<std::string> endedAt;
};

// The server side of the accounts' connections. An account holds at most
// `limit` connections at once (one unless a test says otherwise): a connect
// beyond that is refused naming one that still exists, as the service does.
// Ended connections stay in the account's history. Safe to use from the
// server's threads.
class ConnectionTable {
 public:
  // The new connection, or the id of the oldest one standing in its way.
  std::variant<Connection, std::string> open(const std::string& accountId, const Node& node);
  // The account's newest connection that has not ended.
  std::optional<Connection> newest(const std::string& accountId) const;
  // False when the account has no open connection of that id.
  bool close(const std::string& accountId, const std::string& id);
  // The ids of every open connection, oldest first.
  std::vector<std::string> ids() const;
  // Every connection the account ever opened, oldest first.
  std::vector<Connection> history(const std::string& accountId) const;
  void setLimit(int limit);

 private:
  mutable std::mutex mutex_;
  std::vector<Connection> open_;     // oldest first
  std::vector<Connection> history_;  // oldest first, ended ones included
  int limit_ = 1;
};

}  // namespace morvane::testbed
