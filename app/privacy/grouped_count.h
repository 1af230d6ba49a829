#pragma once

#include <QString>
#include <QtGlobal>

namespace morvane {

// The decimal digits of n with "," between groups of three from the right:
// 1234567 gives "1,234,567".
QString formatGroupedCount(qint64 n);

}  // namespace morvane
