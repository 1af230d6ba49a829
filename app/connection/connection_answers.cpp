/*
 * Turns the JSON answers of the backend's connection endpoints into the app's own types. The
 * answer to a connect is read strictly: each member used must be a text. The description of an
 * active connection is read leniently, with defaults for absent or null members, but a member of
 * the wrong type still throws. Both paths build their node through nodeOf(), so the fields the
 * backend leaves out are the same in either case.
 */
#include "app/connection/connection_answers.h"

#include <string>

#include "app/backend/parse_date_time.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Unlike optionalAnswerText(), this treats an absent member and a JSON null as errors too.
QString requiredAnswerText(const Json& object, const char* key) {
  const auto member = object.find(key);
  if (member == object.end() || !member->is_string()) {
    throw ConnectionAnswerError(std::string("connection answer: ") + key + " is not a text");
  }
  return QString::fromStdString(member->get<std::string>());
}

// The fields the backend does not describe, the same for every node it names.
ServerLocation nodeOf(QString id, QString name, QString country, QString countryName, QString protocol) {
  return ServerLocation{.id = std::move(id),
                        .name = std::move(name),
                        .country = std::move(country),
                        .countryName = std::move(countryName),
                        .city = std::nullopt,
                        .protocol = std::move(protocol),
                        .finalScore = 80.0,
                        .currentConnections = 0,
                        .maxConnections = 500,
                        .isFeatured = false,
                        .tags = std::nullopt,
                        .hostname = std::nullopt,
                        .port = 443};
}

// The result points into `object` and is valid only as long as that is. Null stands for an absent
// member as well as for a JSON null.
const Json* optionalObject(const Json& object, const char* key) {
  const auto member = object.find(key);
  if (member == object.end() || member->is_null()) return nullptr;
  if (!member->is_object()) throw ConnectionAnswerError(std::string("connection answer: ") + key + " is not an object");
  return &*member;
}

}  // namespace

ConnectAnswer readConnectAnswer(const Json& body) {
  if (!body.is_object()) throw ConnectionAnswerError("connection answer: not an object");
  const QString nodeCountry = requiredAnswerText(body, "nodeCountry");
  ConnectAnswer answer{
      .connectionId = requiredAnswerText(body, "connectionId"),
      .nodeName = requiredAnswerText(body, "nodeName"),
      .protocol = requiredAnswerText(body, "protocol"),
      .node = {},
  };
  // The answer has only one country member, so it serves as both code and display name: "DE" gives
  // country "DE" and countryName "DE".
  answer.node = nodeOf(requiredAnswerText(body, "nodeId"), answer.nodeName, nodeCountry, nodeCountry, answer.protocol);
  return answer;
}

std::optional<QString> optionalAnswerText(const Json& object, const char* key) {
  const auto member = object.find(key);
  if (member == object.end() || member->is_null()) return std::nullopt;
  if (!member->is_string()) throw ConnectionAnswerError(std::string("connection answer: ") + key + " is not a text");
  return QString::fromStdString(member->get<std::string>());
}

ActiveConnection restoredConnection(const Json& body) {
  // A body that is not an object also ends here, since find() on such a value reports the member
  // as absent.
  const std::optional<QString> id = optionalAnswerText(body, "id");
  if (!id) throw ConnectionAnswerError("connection answer: id is missing");
  const QString protocol = optionalAnswerText(body, "protocol").value_or(QStringLiteral("vless_reality"));
  const QString nodeId = optionalAnswerText(body, "nodeId").value_or(QString());
  // Stands in for a missing node, so that each lookup below finds nothing and takes its default.
  // It has to be a named local because `nodeFields` may refer to it.
  const Json described = Json::object();
  const Json* node = optionalObject(body, "node");
  const Json& nodeFields = node ? *node : described;
  ServerLocation location = nodeOf(nodeId, optionalAnswerText(nodeFields, "name").value_or(QStringLiteral("VPN Server")),
                                   optionalAnswerText(nodeFields, "country").value_or(QStringLiteral("US")),
                                   optionalAnswerText(nodeFields, "countryName").value_or(QStringLiteral("United States")),
                                   protocol);
  std::optional<QDateTime> startedAt;
  // An absent or null start time is allowed and stays empty; a text that cannot be parsed is an
  // error, not an empty time.
  if (const std::optional<QString> text = optionalAnswerText(body, "startedAt")) {
    startedAt = parseDateTimeOrNull(*text);
    if (!startedAt) throw ConnectionAnswerError("connection answer: startedAt is not a date-time");
  }
  return ActiveConnection{*id, std::move(location), protocol, QStringLiteral("connected"), startedAt};
}

}  // namespace morvane
