#pragma once

#include <QColor>

namespace morvane::speedtest_testing {

// The two ends of the gradient the speed test's painters are drawn with.
inline const QColor kCyan(0x22, 0xD3, 0xEE);
inline const QColor kBlue(0x3B, 0x82, 0xF6);

}  // namespace morvane::speedtest_testing
