#include "app/connection/stale_connection_id.h"

#include <QRegularExpression>

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

QString messageTextOf(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// `error.message` when the error is an object that has one, else `message`;
// a body that is no object is the message itself.
std::optional<QString> messageOf(const Json& body) {
  if (body.is_null()) return std::nullopt;
  if (!body.is_object()) return messageTextOf(body);
  if (const auto error = body.find("error"); error != body.end() && error->is_object()) {
    if (const auto message = error->find("message"); message != error->end() && !message->is_null()) {
      return messageTextOf(*message);
    }
  }
  if (const auto message = body.find("message"); message != body.end() && !message->is_null()) {
    return messageTextOf(*message);
  }
  return std::nullopt;
}

}  // namespace

std::optional<QString> staleConnectionId(const HttpError& failure) {
  const auto& response = failure.response();
  if (!response || response->status != 400) return std::nullopt;
  const std::optional<QString> message = messageOf(response->body);
  if (!message || !message->toLower().contains(QLatin1String("already connected"))) return std::nullopt;
  static const QRegularExpression pattern(QStringLiteral("connection ([0-9a-fA-F-]{8,})"));
  const QRegularExpressionMatch match = pattern.match(*message);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1);
}

}  // namespace morvane
