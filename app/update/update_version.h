#pragma once

#include <QString>
#include <compare>
#include <cstdint>

namespace morvane {

struct VersionNumber {
  std::int64_t major = 0;
  std::int64_t minor = 0;
  std::int64_t patch = 0;
  auto operator<=>(const VersionNumber&) const = default;
};

// The three numbers before any "-" or "+" suffix; a missing piece, or one
// that is not a decimal integer, counts as 0. "v2.0.0" gives 0.0.0.
VersionNumber parseVersion(const QString& text);

// Whether `remote` is newer than `running`, major number first.
bool isNewerVersion(const QString& remote, const QString& running);
// Against the running app's version.
bool isNewerVersion(const QString& remote);

}  // namespace morvane
