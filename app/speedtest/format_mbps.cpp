/*
 * Turns an optional rate into display text: 42.26 gives "42.3", 250.4 gives "250".
 */
#include "app/speedtest/format_mbps.h"

namespace morvane {

QString formatMbps(std::optional<double> mbps) {
  if (!mbps) return QStringLiteral("—");
  return QString::number(*mbps, 'f', *mbps < 100 ? 1 : 0);
}

}  // namespace morvane
