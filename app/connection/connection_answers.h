#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "app/connection/active_connection.h"
#include "app/servers/server_location.h"

namespace morvane {

// An answer of the backend's /connections/ endpoints lacks a member the app
// needs, or one has the wrong type. The message names the member, never its value.
class ConnectionAnswerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the app reads from POST /connections/connect besides the tunnel
// credentials (those go to buildTunnelConfigJson).
struct ConnectAnswer {
  QString connectionId;
  QString nodeName;
  QString protocol;
  ServerLocation node;  // as far as the answer describes it
};

// Throws ConnectionAnswerError unless `body` is an object whose connectionId,
// nodeId, nodeName, nodeCountry and protocol are texts.
ConnectAnswer readConnectAnswer(const nlohmann::ordered_json& body);

// The text member `key` of `object`: none when absent or null; throws
// ConnectionAnswerError when it holds anything else.
std::optional<QString> optionalAnswerText(const nlohmann::ordered_json& object, const char* key);

// The connection GET /connections/active describes, as restored: status
// "connected", the node's missing parts defaulted. Throws
// ConnectionAnswerError when `id` is missing, a member has the wrong type or
// `startedAt` is no ISO-8601 date-time.
ActiveConnection restoredConnection(const nlohmann::ordered_json& body);

}  // namespace morvane
