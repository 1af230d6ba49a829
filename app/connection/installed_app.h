#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>

#include "app/shell/state/value_equality.h"
#include "toolkit/codec/encodable_value.h"

namespace morvane {

// One application the host found installed; its path is the identity used in
// the split-tunnel list.
struct InstalledApp {
  QString packageName;
  QString label;
  std::optional<QByteArray> icon;  // a PNG image

  bool operator==(const InstalledApp&) const = default;
  std::size_t hash() const { return hashFields(packageName, label, icon); }
};

// One entry of the host's getInstalledApps list. The label falls back to the
// path when it is absent or blank; an absent or empty icon is none. Throws
// VpnReplyFormatError when the entry is not a map, the path is not a text, the
// label or icon is neither a text nor null, or the icon is not valid base64.
InstalledApp installedAppFromEntry(const toolkit::EncodableValue& entry);

}  // namespace morvane

template <>
struct std::hash<morvane::InstalledApp> : morvane::ValueHash {};
