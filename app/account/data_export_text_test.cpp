/*
 * Compares the export text, character for character, with the expected layout and name
 * replacement. Inputs are parsed from JSON literals first, so the tests cover the dump and the
 * replacement together.
 */
#include "app/account/data_export_text.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// "b" stands before "a" in the input and must stay there; sorted keys would fail this.
TEST(DataExportTextTest, IndentsByTwoSpacesAndKeepsTheOrderOfMembers) {
  EXPECT_EQ(dataExportText(Json::parse(R"({"b":1,"a":[true,null]})")),
            "{\n  \"b\": 1,\n  \"a\": [\n    true,\n    null\n  ]\n}");
}

struct NameCase {
  const char* json;
  const char* shown;
};

// "VLESS-Reality-2" stays because the closing quote must directly follow the name, and here "-2"
// comes first.
TEST(DataExportTextTest, OnlyWholeStringsOfTheProtocolNamesReadNimbrel) {
  const NameCase cases[] = {
      {R"("vless")", R"("Nimbrel")"},
      {R"("VLESS")", R"("Nimbrel")"},
      {R"(["VLess-Reality","vless_REALITY","Reality"])", "[\n  \"Nimbrel\",\n  \"Nimbrel\",\n  \"Nimbrel\"\n]"},
      {R"({"reality":"x"})", "{\n  \"Nimbrel\": \"x\"\n}"},
      {R"(["vlessy","vless reality","realityCheck","the vless","VLESS-Reality-2"])",
       "[\n  \"vlessy\",\n  \"vless reality\",\n  \"realityCheck\",\n  \"the vless\",\n  \"VLESS-Reality-2\"\n]"},
      // A quote inside a text is escaped: the name after it is no whole string.
      {R"(["a\"vless","say \"reality\""])", "[\n  \"a\\\"vless\",\n  \"say \\\"reality\\\"\"\n]"},
      {R"({"unreality":"vless_realityx"})", "{\n  \"unreality\": \"vless_realityx\"\n}"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(dataExportText(Json::parse(c.json)), QString::fromUtf8(c.shown)) << c.json;
  }
}

}  // namespace
}  // namespace morvane
