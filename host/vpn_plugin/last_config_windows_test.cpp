#include <gtest/gtest.h>


#include "host/platform/testing/file_facts.h"
#include "host/platform/testing/scratch_folder.h"
#include "host/vpn_plugin/app_data_folder.h"
#include "host/vpn_plugin/last_config.h"
#include "host/vpn_plugin/testing/shell_folder_redirect.h"

namespace morvane::host {
namespace {

using testing::ReadText;

// The user's local application data folder in a scratch folder of the
// test's own, one level down so that its making can be seen.
class WindowsLastConfigTest : public ::testing::Test {
 protected:
  std::filesystem::path Data() const { return scratch_ / "Local"; }
  std::filesystem::path File() const { return Data() / "Quorlin" / kLastConfigFileName; }

  testing::ScratchFolder scratch_;
  testing::ShellFolderRedirect data_{HKEY_CURRENT_USER, L"Local AppData", scratch_ / "Local"};
};

TEST_F(WindowsLastConfigTest, TheProgramsFolderIsMadeInTheLocalApplicationDataFolder) {
  std::filesystem::create_directory(Data());
  const std::optional<std::filesystem::path> folder = AppDataFolder();
  ASSERT_TRUE(folder);
  EXPECT_EQ(*folder, Data() / "Quorlin");
  EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

TEST_F(WindowsLastConfigTest, SavesCompactlyInTheKeyOrderAndLoadsBack) {
  std::filesystem::create_directory(Data());
  const std::string config = "{\"outbounds\": [{\"server\": \"vpn.test\"}],\n \"note\": \"Ørsted\"}";
  SaveLastConfig(config, "Zürich 2");
  EXPECT_EQ(ReadText(File()),
            R"({"config":"{\"outbounds\": [{\"server\": \"vpn.test\"}],\n \"note\": \"Ørsted\"}","serverName":"Zürich 2"})");
  EXPECT_EQ(LoadLastConfig(), (LastConfig{config, "Zürich 2"}));
  SaveLastConfig("{}", "");
  EXPECT_EQ(ReadText(File()), R"({"config":"{}","serverName":""})");
}

TEST_F(WindowsLastConfigTest, WithoutTheLocalFolderNothingIsSavedOrLoaded) {
  // The shell gives no known folder that is not there.
  SaveLastConfig("{}", "Oslo");
  EXPECT_EQ(LoadLastConfig(), std::nullopt);
  EXPECT_EQ(AppDataFolder(), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(Data()));
}

}  // namespace
}  // namespace morvane::host
