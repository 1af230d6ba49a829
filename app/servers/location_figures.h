#pragma once

#include <QColor>
#include <QString>

namespace morvane {

// The colours of the chooser's latency and load figures.
namespace figure_colours {
inline const QColor good = QColor::fromRgb(0x10B981);
inline const QColor fair = QColor::fromRgb(0xF59E0B);
inline const QColor poor = QColor::fromRgb(0xEF4444);
}  // namespace figure_colours

// Green below 120 ms, amber up to 249 ms, red from 250 ms.
QColor latencyColour(int milliseconds);
// "42 ms".
QString latencyText(int milliseconds);

// Green below 50 %, amber below 80 %, red from 80 % and for a value that is
// not a number.
QColor loadColour(double percent);
// The percentage rounded to a whole number: "50%".
QString loadText(double percent);

}  // namespace morvane
