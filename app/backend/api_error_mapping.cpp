/*
 * Turns whatever a backend call threw into the one failure shown to the user. mapApiError rethrows
 * the stored exception to learn its type and settles timeouts and connection errors by kind; the
 * remaining HTTP errors go to mapResponse, which chooses by status. The server's own wording,
 * found by apiErrorMessage and shaped by messageText, replaces the stock text where the status
 * allows it.
 */
#include "app/backend/api_error_mapping.h"

#include <QStringList>

#include "app/backend/http_error.h"

namespace morvane {
namespace {

QString textForm(const nlohmann::ordered_json& item) {
  if (item.is_string()) return QString::fromStdString(item.get<std::string>());
  // Invalid UTF-8 inside a nested item is replaced; the default strict handler would throw while
  // an error is being mapped.
  return QString::fromStdString(item.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

// A non-empty text is itself; a list gives its items' texts, trimmed, empty
// ones dropped, joined with ". " and the first letter raised.
std::optional<QString> messageText(const nlohmann::ordered_json& value) {
  if (value.is_string()) {
    QString text = QString::fromStdString(value.get<std::string>());
    if (text.isEmpty()) return std::nullopt;
    return text;
  }
  if (value.is_array()) {
    QStringList parts;
    for (const auto& item : value) {
      const QString part = textForm(item).trimmed();
      if (!part.isEmpty()) parts.append(part);
    }
    QString joined = parts.join(QStringLiteral(". "));
    if (joined.isEmpty()) return std::nullopt;
    joined[0] = joined[0].toUpper();
    return joined;
  }
  return std::nullopt;
}

AppFailure mapResponse(const std::optional<HttpResponse>& response) {
  if (!response) return UnknownFailure();
  const int status = response->status;
  const std::optional<QString> message = apiErrorMessage(response->body);
  switch (status) {
    case 401:
      // The text decides the kind as well: a 401 without one is an expired session.
      if (message) return AuthFailure(*message);
      return SessionExpiredFailure();
    case 403:
      return message ? PermissionFailure(*message) : PermissionFailure();
    case 404:
      return NotFoundFailure();
    case 409:
      return ServerFailure(message.value_or(QStringLiteral("Already exists. Please check your input.")));
    case 422:
      return message ? ValidationFailure(*message) : ValidationFailure();
    case 429:
      return ServerFailure(QStringLiteral("Too many requests. Please wait a moment and try again."));
    default:
      break;
  }
  // Statuses below 500 without a case above, such as 400, lose their message and end as
  // UnknownFailure.
  if (status >= 500) return message ? ServerFailure(*message) : ServerFailure();
  return UnknownFailure();
}

}  // namespace

AppFailure mapApiError(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const HttpError& httpError) {
    switch (httpError.kind()) {
      case HttpError::Kind::ConnectionTimeout:
      case HttpError::Kind::ReceiveTimeout:
      case HttpError::Kind::ConnectionError:
        return NetworkFailure();
      default:
        return mapResponse(httpError.response());
    }
  } catch (...) {
  }
  // Reached for a null pointer and for exceptions that are not HttpError.
  return UnknownFailure();
}

std::optional<QString> apiErrorMessage(const nlohmann::ordered_json& body) {
  if (!body.is_object()) return std::nullopt;
  if (const auto error = body.find("error"); error != body.end()) {
    if (error->is_object()) {
      if (const auto nested = error->find("message"); nested != error->end()) {
        // An empty or unusable nested message falls through to the top-level one, so
        // {"error":{"message":""},"message":"b"} gives "b".
        if (auto text = messageText(*nested)) return text;
      }
    } else if (error->is_string() && !error->get<std::string>().empty()) {
      return QString::fromStdString(error->get<std::string>());
    }
  }
  if (const auto message = body.find("message"); message != body.end()) return messageText(*message);
  return std::nullopt;
}

}  // namespace morvane
