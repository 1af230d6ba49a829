#include "app/update/update_info.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/update/update_transfer.h"
#include "app/update/update_version.h"

namespace morvane {
namespace {

using Json = nlohmann::json;

struct WrongType : std::runtime_error {
  WrongType() : std::runtime_error("wrong type") {}
};

// The member's text, trimmed; none when absent. Null is a wrong type too:
// a null digest would offer an update that can never pass its check.
std::optional<QString> textMember(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) return std::nullopt;
  if (!found->is_string()) throw WrongType();
  return QString::fromStdString(found->get<std::string>()).trimmed();
}

// The version becomes part of the installer's file name.
bool fitsInFileName(const QString& version) {
  return std::all_of(version.begin(), version.end(), [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'.' ||
           u == u'-' || u == u'+';
  });
}

}  // namespace

std::optional<UpdateInfo> readUpdateManifest(const QByteArray& body, const QString& runningVersion) {
  const QByteArray text = body.isEmpty() ? QByteArray("{}") : body;
  const Json manifest = Json::parse(text.begin(), text.end(), nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object()) return std::nullopt;
  try {
    const std::optional<QString> version = textMember(manifest, "version");
    const std::optional<QString> url = textMember(manifest, "url");
    std::optional<QString> sha256 = textMember(manifest, "sha256");
    const std::optional<QString> notes = textMember(manifest, "notes");
    // An installer from anywhere but HTTPS is never taken: no offer.
    if (!version || !url || !isHttpsUrl(QUrl(*url))) return std::nullopt;
    if (!fitsInFileName(*version) || !isNewerVersion(*version, runningVersion)) return std::nullopt;
    if (sha256) sha256 = sha256->toLower();
    return UpdateInfo{*version, *url, sha256, notes};
  } catch (const WrongType&) {
    return std::nullopt;
  }
}

}  // namespace morvane
