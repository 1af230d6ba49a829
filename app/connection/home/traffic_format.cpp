/*
 * Turns byte counts and durations into short fixed-format texts, using plain arithmetic and no
 * locale or shared state.
 */
#include "app/connection/home/traffic_format.h"

namespace morvane {
namespace {

constexpr std::int64_t kKilo = 1024;
constexpr std::int64_t kMega = 1024 * kKilo;
constexpr std::int64_t kGiga = 1024 * kMega;

QString twoDigits(std::int64_t value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

QString formatBytes(std::int64_t bytes) {
  // QString::number ignores the locale, so the separator is always a point.
  if (bytes < kKilo) return QString::number(bytes) + QStringLiteral("B");
  // The unit is chosen before rounding, so 1,048,575 bytes stay in this branch and read "1024.0KB"
  // rather than "1.0MB".
  if (bytes < kMega) return QString::number(double(bytes) / kKilo, 'f', 1) + QStringLiteral("KB");
  if (bytes >= kGiga) return QString::number(double(bytes) / kGiga, 'f', 2) + QStringLiteral("GB");
  return QString::number(double(bytes) / kMega, 'f', 1) + QStringLiteral("MB");
}

// Every division drops the fraction. For 3661 s there is 1 hour and 61 total minutes, which leaves
// 61 - 60 = 1 minute and 3661 - 3660 = 1 second.
QString formatElapsed(std::chrono::microseconds elapsed) {
  const std::int64_t micros = elapsed.count();
  const std::int64_t hours = micros / 3'600'000'000;
  const std::int64_t totalMinutes = micros / 60'000'000;
  const std::int64_t minutes = totalMinutes - hours * 60;
  const std::int64_t seconds = micros / 1'000'000 - totalMinutes * 60;
  return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

}  // namespace morvane
