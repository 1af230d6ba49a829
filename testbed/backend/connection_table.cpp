/*
 * Keeps connections in two lists under one mutex: the open ones, and a history that also keeps the
 * ended ones. Both hold their own copy, so closing has to remove from the first and mark the
 * second. Results are handed out as copies, so callers need no lock.
 */
#include "testbed/backend/connection_table.h"

#include "testbed/backend/crypto.h"
#include "testbed/backend/utc_time.h"

namespace morvane::testbed {
namespace {

std::string randomUuid() {
  const std::string hex = randomHex(16);
  // Cuts at 8, 12, 16 and 20 give the 8-4-4-4 groups and the rest.
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

}  // namespace

std::variant<Connection, std::string> ConnectionTable::open(const std::string& accountId, const Node& node) {
  const std::lock_guard lock(mutex_);
  std::vector<const Connection*> held;
  for (const Connection& connection : open_) {
    if (connection.accountId == accountId) held.push_back(&connection);
  }
  // open_ is appended to, so front() is the oldest. With limit 1 and one held connection, 1 >= 1
  // refuses. The pointers in held are dangling once push_back reallocates, so use them only before
  // it.
  if (static_cast<int>(held.size()) >= limit_) return held.front()->id;
  // Only the node's address is kept, so the node must outlive the table's connections.
  Connection connection{randomUuid(), accountId,  &node, "vless_reality", utcNow(), randomUuid(),
                        base64UrlEncode(randomHex(16)), randomHex(4), std::nullopt};
  open_.push_back(connection);
  history_.push_back(connection);
  return connection;
}

std::optional<Connection> ConnectionTable::newest(const std::string& accountId) const {
  const std::lock_guard lock(mutex_);
  for (auto connection = open_.rbegin(); connection != open_.rend(); ++connection) {
    if (connection->accountId == accountId) return *connection;
  }
  return std::nullopt;
}

bool ConnectionTable::close(const std::string& accountId, const std::string& id) {
  const std::lock_guard lock(mutex_);
  const auto ours = [&](const Connection& connection) {
    return connection.accountId == accountId && connection.id == id;
  };
  // The account must match as well as the id, so one account cannot close another's connection,
  // and a second close returns false.
  if (std::erase_if(open_, ours) == 0) return false;
  for (Connection& connection : history_) {
    if (ours(connection)) connection.endedAt = utcNow();
  }
  return true;
}

std::vector<std::string> ConnectionTable::ids() const {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> ids;
  for (const Connection& connection : open_) ids.push_back(connection.id);
  return ids;
}

std::vector<Connection> ConnectionTable::history(const std::string& accountId) const {
  const std::lock_guard lock(mutex_);
  std::vector<Connection> connections;
  for (const Connection& connection : history_) {
    if (connection.accountId == accountId) connections.push_back(connection);
  }
  return connections;
}

void ConnectionTable::setLimit(int limit) {
  const std::lock_guard lock(mutex_);
  // Takes effect at the next open(); a lower limit ends nothing already open.
  limit_ = limit;
}

}  // namespace morvane::testbed
