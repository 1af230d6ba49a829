/*
 * Reads one map from the host into an InstalledApp. The path is checked first because the label
 * may fall back to it; label and icon then go through one helper that separates a missing member
 * from one of the wrong type.
 */
#include "app/connection/installed_app.h"

#include <string>

#include "app/connection/vpn_reply_format_error.h"
#include "contract/vpn_methods.h"

namespace morvane {
namespace {

// A text member, none when absent or null; any other value is a fault.
std::optional<std::string> optionalEntryText(const toolkit::EncodableValue& entry, const char* key) {
  const toolkit::EncodableValue* value = entry.Find(key);
  if (value == nullptr || value->IsNull()) return std::nullopt;
  if (const auto* text = value->If<std::string>()) return *text;
  throw VpnReplyFormatError(std::string("installed application: ") + key + " is not a text");
}

}  // namespace

InstalledApp installedAppFromEntry(const toolkit::EncodableValue& entry) {
  namespace keys = contract::installed_app;
  if (!entry.Is<toolkit::EncodableMap>()) throw VpnReplyFormatError("installed application: not a map");
  const toolkit::EncodableValue* path = entry.Find(keys::kPackageName);
  if (path == nullptr || !path->Is<std::string>()) {
    throw VpnReplyFormatError("installed application: packageName is not a text");
  }

  InstalledApp app;
  // The check above has shown that a string is held, so If does not return null here.
  app.packageName = QString::fromStdString(*path->If<std::string>());
  const QString label = QString::fromStdString(optionalEntryText(entry, keys::kLabel).value_or(std::string()));
  // Trimming only decides whether the label is blank; " Browser " keeps its spaces.
  app.label = label.trimmed().isEmpty() ? app.packageName : label;
  if (const auto icon = optionalEntryText(entry, keys::kIcon); icon && !icon->empty()) {
    // Without the abort option Qt would skip characters outside the alphabet and return damaged
    // image bytes instead of an error.
    auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(*icon),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) throw VpnReplyFormatError("installed application: icon is not base64");
    app.icon = std::move(*decoded);
  }
  return app;
}

}  // namespace morvane
