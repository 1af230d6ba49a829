/*
 * Checks the reader with two tables: entries that must give an exact InstalledApp, and entries
 * that must throw. Most entries differ from a good one in a single member, so a failure points at
 * the rule that broke.
 */
#include "app/connection/installed_app.h"

#include <gtest/gtest.h>

#include "app/connection/vpn_reply_format_error.h"

namespace morvane {
namespace {

using toolkit::EncodableMap;
using toolkit::EncodableValue;

const char* const kPath = "C:\\Program Files\\Browser\\browser.exe";
// The eight signature bytes of a PNG file, base64.
const char* const kPngSignature = "iVBORw0KGgo=";

// One entry with the result it must give; the name is printed when the comparison fails.
struct ReadCase {
  const char* name;
  EncodableMap entry;
  InstalledApp expected;
};

TEST(InstalledAppTest, LabelFallsBackToThePathAndAnEmptyIconIsNone) {
  const QString path = QString::fromUtf8(kPath);
  // The signature's twelve base64 characters, one of them padding, decode to 4 * 3 - 1 = 8 bytes,
  // the length given for the expected icon. An EncodableValue() with no argument is the null
  // value, so absent, null and empty labels are covered separately.
  const std::vector<ReadCase> cases{
      {"full entry", EncodableMap{{"packageName", kPath}, {"label", "Browser"}, {"icon", kPngSignature}},
       InstalledApp{path, "Browser", QByteArray("\x89PNG\r\n\x1a\n", 8)}},
      {"blank label", EncodableMap{{"packageName", kPath}, {"label", " \t "}, {"icon", EncodableValue()}},
       InstalledApp{path, path, std::nullopt}},
      {"label kept untrimmed", EncodableMap{{"packageName", kPath}, {"label", " Browser "}},
       InstalledApp{path, " Browser ", std::nullopt}},
      {"empty label", EncodableMap{{"packageName", kPath}, {"label", ""}},
       InstalledApp{path, path, std::nullopt}},
      {"no label", EncodableMap{{"packageName", kPath}}, InstalledApp{path, path, std::nullopt}},
      {"null label", EncodableMap{{"packageName", kPath}, {"label", EncodableValue()}},
       InstalledApp{path, path, std::nullopt}},
      {"empty icon", EncodableMap{{"packageName", kPath}, {"label", "Browser"}, {"icon", ""}},
       InstalledApp{path, "Browser", std::nullopt}},
  };
  // The comparison is the struct's defaulted operator==, so path, label and icon must all match.
  for (const auto& c : cases) EXPECT_EQ(installedAppFromEntry(c.entry), c.expected) << c.name;
}

TEST(InstalledAppTest, MalformedEntriesAreRejected) {
  // The path must be present and a text, while for label and icon only a wrong type or bad content
  // is a fault. The last entry is the bare path string, which is valid as a member but not as the
  // whole entry.
  const std::vector<std::pair<const char*, EncodableValue>> cases{
      {"no packageName", EncodableMap{{"label", "Browser"}}},
      {"null packageName", EncodableMap{{"packageName", EncodableValue()}}},
      {"numeric packageName", EncodableMap{{"packageName", int32_t{1}}}},
      {"numeric label", EncodableMap{{"packageName", kPath}, {"label", int32_t{1}}}},
      {"bytes icon", EncodableMap{{"packageName", kPath}, {"icon", std::vector<uint8_t>{1, 2}}}},
      {"icon not base64", EncodableMap{{"packageName", kPath}, {"icon", "not base64!"}}},
      {"not a map", EncodableValue(kPath)},
  };
  for (const auto& [name, entry] : cases)
    EXPECT_THROW(installedAppFromEntry(entry), VpnReplyFormatError) << name;
}

}  // namespace
}  // namespace morvane
