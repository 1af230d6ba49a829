#include "app/servers/flag_emoji.h"

namespace morvane {
namespace {

// From 'A' to the regional-indicator letter A.
constexpr char32_t kRegionalIndicatorOffset = 127397;

}  // namespace

QString flagEmoji(const QString& code) {
  if (code.size() != 2) return QStringLiteral("\U0001F310");
  const QString upper = code.toUpper();
  const char32_t letters[] = {upper[0].unicode() + kRegionalIndicatorOffset,
                              upper[1].unicode() + kRegionalIndicatorOffset};
  return QString::fromUcs4(letters, 2);
}

}  // namespace morvane
