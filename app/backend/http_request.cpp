/*
 * Finds headers by a linear scan that ignores case, and turns JSON bodies into text.
 */
#include "app/backend/http_request.h"

namespace morvane {

void HttpHeaders::set(const QByteArray& name, const QByteArray& value) {
  for (auto& entry : entries_) {
    if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
      // Keeps the place and the first spelling: setting "Accept" and then "accept" leaves one
      // entry, named "Accept".
      entry.second = value;
      return;
    }
  }
  entries_.append({name, value});
}

std::optional<QByteArray> HttpHeaders::value(const QByteArray& name) const {
  for (const auto& entry : entries_) {
    if (entry.first.compare(name, Qt::CaseInsensitive) == 0) return entry.second;
  }
  return std::nullopt;
}

QByteArray encodeRequestBody(const std::optional<nlohmann::ordered_json>& body) {
  if (!body) return {};
  try {
    return QByteArray::fromStdString(body->dump());
  } catch (const nlohmann::json::exception&) {
    return {};
  }
}

}  // namespace morvane
