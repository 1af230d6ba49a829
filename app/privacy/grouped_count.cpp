/*
 * Formats a number by copying its decimal digits and inserting commas.
 */
#include "app/privacy/grouped_count.h"

namespace morvane {

QString formatGroupedCount(qint64 n) {
  const QString digits = QString::number(n);
  QString grouped;
  for (qsizetype j = 0; j < digits.size(); ++j) {
    // For 1234567, commas precede j = 1 and j = 4.
    if (j > 0 && (digits.size() - j) % 3 == 0) grouped += QLatin1Char(',');
    grouped += digits[j];
  }
  return grouped;
}

}  // namespace morvane
