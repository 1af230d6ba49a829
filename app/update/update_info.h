#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace morvane {

// A newer version the update site offers.
struct UpdateInfo {
  QString version;
  QString url;
  // Lower-case hexadecimal SHA-256 of the installer; without it the update
  // cannot be installed.
  std::optional<QString> sha256;
  std::optional<QString> notes;

  bool operator==(const UpdateInfo&) const = default;
};

// The manifest's offer when it names a version newer than `runningVersion`;
// none for anything else: not a JSON object, a member of the wrong type
// (null included), no version, a url that is not HTTPS, a version that could
// not be part of a file name.
std::optional<UpdateInfo> readUpdateManifest(const QByteArray& body, const QString& runningVersion);

}  // namespace morvane
