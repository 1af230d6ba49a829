/*
 * Checks the traffic texts with tables of inputs and expected strings, mainly on both sides of
 * each unit's threshold, and under a locale that writes decimals differently.
 */
#include "app/connection/home/traffic_format.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace morvane {
namespace {

using namespace std::chrono_literals;

TEST(FormatBytesTest, EachUnitFromItsThreshold) {
  const std::pair<std::int64_t, const char*> rows[] = {
      {0, "0B"},
      {512, "512B"},
      {1023, "1023B"},
      {1024, "1.0KB"},
      {1536, "1.5KB"},
      {1'048'575, "1024.0KB"},
      {1'048'576, "1.0MB"},
      {1'073'741'823, "1024.0MB"},
      {1'073'741'824, "1.00GB"},
      {5'368'709'120, "5.00GB"},
  };
  // The streamed byte count tells which row failed.
  for (const auto& [bytes, text] : rows) EXPECT_EQ(formatBytes(bytes), text) << bytes;
}

TEST(FormatBytesTest, APointWhateverTheLanguage) {
  // A default-constructed QLocale holds the current default, which is put back at the end so that
  // later tests are not affected.
  const QLocale before;
  // German writes a comma before the decimals, so a locale-aware conversion would give "1,5KB"
  // here.
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_EQ(formatBytes(1536), "1.5KB");
  EXPECT_EQ(formatBytes(1'610'612'736), "1.50GB");
  QLocale::setDefault(before);
}

TEST(FormatElapsedTest, WholeHoursMinutesAndSeconds) {
  const std::pair<std::chrono::microseconds, const char*> rows[] = {
      {0us, "00:00:00"},
      {59'999ms, "00:00:59"},
      {3661s, "01:01:01"},
      {59min + 59s, "00:59:59"},
      {100h, "100:00:00"},
  };
  for (const auto& [elapsed, text] : rows) EXPECT_EQ(formatElapsed(elapsed), text) << elapsed.count();
}

}  // namespace
}  // namespace morvane
