/*
 * Checks the list of installed programs with menu entries in scratch folders and an icon renderer
 * supplied by the test. The renderer stands at the end of the scan's path, so counting its calls
 * tells how many scans ran, and holding one call keeps a scan open while the plug-in shuts down.
 * Host and client share one app thread; StartPlugin registers the plug-in before it creates the
 * client, and the teardown goes the other way.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "host/platform/testing/scratch_folder.h"
#include "host/vpn_plugin/testing/channel_client.h"
#include "host/vpn_plugin/testing/menu_folders.h"
#include "host/vpn_plugin/testing/plugin_host.h"
#include "host/vpn_plugin/vpn_plugin.h"
#include "toolkit/codec/standard_method_codec.h"

// getInstalledApps through the channel, as the app asks for it.

namespace morvane::host {
namespace {

using toolkit::EncodableList;
using toolkit::EncodableMap;
using toolkit::EncodableValue;

class VpnPluginInstalledAppsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folders_.Program("bin/tool");
    folders_.Program("bin/other");
    // One entry has a name, an icon and a field code after its program; the one below has no name
    // and no icon. Together they cover the full answer and the fallbacks.
    testing::MenuFolders::Entry(folders_.User(), "tool.desktop", "Type=Application\nName=Tool\nIcon=tool\nExec=tool %U\n");
    testing::MenuFolders::Entry(folders_.System(), "other.desktop", "Type=Application\nExec=other\n");
  }

  void StartPlugin(IconRenderer renderIcon) {
    host_ = std::make_unique<testing::PluginHost>(appThread_);
    VpnPluginParts parts;
    parts.renderIcon = std::move(renderIcon);
    RegisterVpnPlugin(*host_, std::move(parts));
    client_ = std::make_unique<testing::ChannelClient>(host_->AppMessenger(), appThread_);
  }

  IconRenderer CountingRenderer() {
    return [this](const std::string& icon, int, std::stop_token) {
      // The lock lets the count be raised on whatever thread a scan draws on and read on the
      // test's.
      const std::lock_guard lock(mutex_);
      ++renders_;
      return icon == "tool" ? std::vector<std::uint8_t>{'P', 'N', 'G'} : std::vector<std::uint8_t>{};
    };
  }

  // "UE5H" is Base64 for the three bytes P, N, G that the renderer returns for "tool". The entry
  // without an icon answers null, and without a name its label is "other". The %U is gone from the
  // first path. The order counts, as lists are compared element by element.
  EncodableValue Expected() const {
    return EncodableList{
        EncodableMap{{"packageName", folders_.Path("bin/tool").string()}, {"label", "Tool"}, {"icon", "UE5H"}},
        EncodableMap{{"packageName", folders_.Path("bin/other").string()}, {"label", "other"}, {"icon", EncodableValue()}},
    };
  }

  // Members are destroyed in reverse order, so mutex_ would go before host_. Ending the host here
  // keeps the mutex and the counter alive for as long as a renderer may use them.
  void TearDown() override {
    client_.reset();
    host_.reset();
  }

  testing::MenuFolders folders_;
  toolkit::PlatformThread appThread_;
  std::unique_ptr<testing::PluginHost> host_;
  std::unique_ptr<testing::ChannelClient> client_;
  std::mutex mutex_;
  int renders_ = 0;
};

TEST_F(VpnPluginInstalledAppsTest, AnswersTheMenusProgramsWithTheirThreeKeysFromOneScan) {
  StartPlugin(CountingRenderer());
  const testing::CallReply first = client_->Call("getInstalledApps");
  ASSERT_EQ(first.kind, testing::CallReply::Kind::Value) << first.line;
  EXPECT_EQ(first.value, Expected());
  // The second is answered from the cache: the same list, nothing drawn again.
  EXPECT_EQ(client_->Call("getInstalledApps").value, Expected());
  const std::lock_guard lock(mutex_);
  // One and not two: the entry without an icon never reaches the renderer.
  EXPECT_EQ(renders_, 1);
}

TEST_F(VpnPluginInstalledAppsTest, OverlappingRequestsShareOneScan) {
  StartPlugin(CountingRenderer());
  // Sized before the threads start, so the references they hold stay valid. Each thread writes its
  // own element, and the joins come before the reading, so no lock is needed.
  std::vector<EncodableValue> answers(6);
  std::vector<std::thread> requests;
  for (EncodableValue& answer : answers) {
    requests.emplace_back([this, &answer] { answer = client_->Call("getInstalledApps").value; });
  }
  for (std::thread& request : requests) request.join();
  for (const EncodableValue& answer : answers) EXPECT_EQ(answer, Expected());
  const std::lock_guard lock(mutex_);
  // Holds whether a request met the scan under way or came after it and got the cached list.
  EXPECT_EQ(renders_, 1);
}

TEST_F(VpnPluginInstalledAppsTest, AScanStillRunningAtQuitIsStoppedAndEndsWithThePlugin) {
  // Gives the scan a second icon to draw, so that a scan going on after the stop would show as a
  // second draw.
  folders_.Program("bin/later");
  testing::MenuFolders::Entry(folders_.User(), "later.desktop", "Type=Application\nIcon=later\nExec=later\n");
  // Shared with the scan, which would outlive the test without the fix.
  struct Drawing {
    std::mutex mutex;
    std::condition_variable_any changed;
    int draws = 0;
    bool stoppedWhileDrawing = false;
  };
  const auto drawing = std::make_shared<Drawing>();
  StartPlugin([drawing](const std::string&, int, std::stop_token stop) {
    std::unique_lock lock(drawing->mutex);
    ++drawing->draws;
    drawing->changed.notify_all();
    // Held until the plug-in's end asks the scan to stop.
    drawing->changed.wait(lock, stop, [] { return false; });
    drawing->stoppedWhileDrawing = stop.stop_requested();
    return std::vector<std::uint8_t>{1};
  });
  // Sent without the client, whose Call hands back a reply and so would wait for one; here a reply
  // is a failure.
  host_->AppMessenger().Send("com.quorlin/vpn", toolkit::StandardMethodCodec::EncodeMethodCall({"getInstalledApps", {}}),
                             [](std::vector<std::uint8_t>) { ADD_FAILURE() << "a reply after the shutdown"; });
  {
    std::unique_lock lock(drawing->mutex);
    // Shutting down before the scan reached the renderer would not test a stop in the middle of a
    // drawing. The block then ends to release the lock, which the renderer needs to wake up while
    // the host is being destroyed.
    drawing->changed.wait(lock, [&] { return drawing->draws > 0; });
  }
  client_.reset();
  host_.reset();

  const std::lock_guard lock(drawing->mutex);
  EXPECT_TRUE(drawing->stoppedWhileDrawing);
  // The entry after it was not read.
  EXPECT_EQ(drawing->draws, 1);
}

}  // namespace
}  // namespace morvane::host
