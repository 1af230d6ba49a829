/*
 * Exercises saving and loading against real files, with XDG_DATA_HOME pointed at a scratch folder.
 * The load tests write the file by hand to reach content that a save would not produce; the save
 * tests read back the raw text, the file modes or the loaded result. The last tests change the
 * environment again to see what happens with missing folders or no data folder at all.
 */
#include "host/vpn_plugin/last_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/platform/testing/file_facts.h"
#include "host/platform/testing/scoped_environment.h"
#include "host/platform/testing/scratch_folder.h"

namespace morvane::host {
namespace {

using testing::ModeOf;
using testing::ReadText;
using testing::ScopedEnvironment;

// The user's data folder in a scratch folder of the test's own.
class LastConfigTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return scratch_ / "data" / "Quorlin" / kLastConfigFileName; }

  void Write(const std::string& text) {
    std::filesystem::create_directories(File().parent_path());
    std::ofstream(File(), std::ios::binary) << text;
  }

  testing::ScratchFolder scratch_;
  // Its initialiser uses scratch_, so it must be declared after it.
  ScopedEnvironment data_{"XDG_DATA_HOME", (scratch_ / "data").string()};
};

TEST_F(LastConfigTest, NothingLoadsWithoutAnObjectWithATextConfig) {
  EXPECT_EQ(LoadLastConfig(), std::nullopt) << "no file";
  // Covers an empty file, valid JSON of the wrong type, a config that is no text, a key that
  // differs only in case, text after the object and a string cut off before its end.
  for (const std::string text : {"", "not JSON", "[1,2]", "[]", "null", "\"config\"", "7",
                                 R"({"config":5,"serverName":"Oslo"})", R"({"config":null})",
                                 R"({"config":["{}"]})", R"({"serverName":"Oslo"})", R"({"Config":"{}"})",
                                 R"({"config":"{}"} trailing)", R"({"config":"{})"}) {
    Write(text);
    EXPECT_EQ(LoadLastConfig(), std::nullopt) << text;
  }
}

TEST_F(LastConfigTest, AServerNameThatIsMissingOrNoTextLoadsAsEmpty) {
  struct Case {
    std::string text;
    LastConfig expected;
  };
  // Shows also that an empty config is a valid one, that key order and unknown keys do not matter,
  // and that escapes are undone: {\"a\":1} in the file loads as {"a":1}.
  const std::vector<Case> cases = {
      {R"({"config":"{}","serverName":"Oslo"})", {"{}", "Oslo"}},
      {R"({"config":"{}"})", {"{}", ""}},
      {R"({"config":"{}","serverName":5})", {"{}", ""}},
      {R"({"config":"{}","serverName":null})", {"{}", ""}},
      {R"({"config":"{}","serverName":{"name":"Oslo"}})", {"{}", ""}},
      {R"({ "serverName" : "Zürich" , "config" : "" })", {"", "Zürich"}},
      {R"({"config":"{\"a\":1}","serverName":"Oslo","more":true})", {R"({"a":1})", "Oslo"}},
  };
  for (const Case& c : cases) {
    Write(c.text);
    EXPECT_EQ(LoadLastConfig(), c.expected) << c.text;
  }
}

TEST_F(LastConfigTest, SavesCompactlyInTheKeyOrderWithUtf8UnescapedForTheUserAlone) {
  // The blanks and the line break belong to the config text and must survive; only the JSON around
  // it is compact.
  const std::string config = "{\"outbounds\": [{\"server\": \"vpn.test\"}],\n \"note\": \"Ørsted\"}";
  SaveLastConfig(config, "Zürich 2 \xF0\x9F\x87\xA8\xF0\x9F\x87\xAD");
  EXPECT_EQ(ReadText(File()),
            R"({"config":"{\"outbounds\": [{\"server\": \"vpn.test\"}],\n \"note\": \"Ørsted\"}",)"
            "\"serverName\":\"Zürich 2 \xF0\x9F\x87\xA8\xF0\x9F\x87\xAD\"}");
  EXPECT_EQ(ModeOf(File()), 0600u);
  EXPECT_EQ(ModeOf(File().parent_path()), 0700u);
  EXPECT_EQ(LoadLastConfig(), (LastConfig{config, "Zürich 2 \xF0\x9F\x87\xA8\xF0\x9F\x87\xAD"}));
}

TEST_F(LastConfigTest, ASaveReplacesTheWholeFile) {
  // The first text is far longer than the second, so a write that did not truncate would leave a
  // tail of x behind.
  SaveLastConfig(std::string(4000, 'x'), "A long name");
  SaveLastConfig("{}", "");
  EXPECT_EQ(ReadText(File()), R"({"config":"{}","serverName":""})");
}

TEST_F(LastConfigTest, TextThatIsNotUtf8LeavesTheSavedConfigurationAlone) {
  SaveLastConfig("{}", "Oslo");
  // A byte that UTF-8 does not use, in the config, and then a sequence cut short, in the server
  // name: either makes dump() throw before the file is opened for writing.
  SaveLastConfig("{\"x\":\"\xFF\"}", "Oslo");
  SaveLastConfig("{}", "Osl\xC3");
  EXPECT_EQ(LoadLastConfig(), (LastConfig{"{}", "Oslo"}));
}

TEST_F(LastConfigTest, MissingFoldersOnTheWayAreMade) {
  // None of a, b and share exists yet, so the save succeeds only if the whole chain of folders is
  // created.
  const ScopedEnvironment deeper("XDG_DATA_HOME", (scratch_ / "a" / "b" / "share").string());
  SaveLastConfig("{}", "Oslo");
  EXPECT_EQ(ReadText(scratch_ / "a" / "b" / "share" / "Quorlin" / kLastConfigFileName),
            R"({"config":"{}","serverName":"Oslo"})");
}

TEST_F(LastConfigTest, WithoutADataFolderNothingIsSavedOrLoaded) {
  Write(R"({"config":"{}","serverName":"Oslo"})");
  const ScopedEnvironment noData("XDG_DATA_HOME", std::nullopt);
  // HOME has to go as well, for the data folder is otherwise derived from it. It stays unset for
  // the relative path below.
  const ScopedEnvironment noHome("HOME", std::nullopt);
  SaveLastConfig("{\"other\":1}", "Bergen");
  EXPECT_EQ(LoadLastConfig(), std::nullopt);
  // A relative folder is no folder either.
  const ScopedEnvironment relative("XDG_DATA_HOME", "data");
  EXPECT_EQ(LoadLastConfig(), std::nullopt);
  // File() is built from scratch_ and not from the environment, so it still finds the first text
  // and shows that the Bergen save wrote nothing there.
  EXPECT_EQ(ReadText(File()), R"({"config":"{}","serverName":"Oslo"})");
}

}  // namespace
}  // namespace morvane::host
