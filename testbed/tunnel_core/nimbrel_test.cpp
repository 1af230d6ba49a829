// The stand-in core as a program: each adapter lives in a network namespace
// of the test's own.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>

#include "host/platform/testing/scratch_folder.h"
#include "testbed/tunnel_core/testing/adapter_probe.h"
#include "testbed/tunnel_core/testing/core_child.h"
#include "testbed/tunnel_core/testing/network_namespace.h"
#include "testbed/tunnel_core/testing/sample_config.h"

namespace nimbrel {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::AdapterAddress;
using testing::AdapterExists;
using testing::AdapterIsUp;
using testing::CoreChild;
using testing::NetworkNamespace;

// Bounds that only keep a broken test from hanging.
constexpr auto kPatience = 20s;
// The name is fixed, so two cores in one namespace would compete for it; the tests that wait for
// the adapter each enter a namespace of their own first.
constexpr char kAdapter[] = "mvecho";
constexpr char kLocal[] = "10.201.0.1";
constexpr char kPeer[] = "10.201.0.2";

class NimbrelTest : public ::testing::Test {
 protected:
  // Each call in a test overwrites the same config.json. The temporary stream closes at the end of
  // its statement, so the whole document is on disk before the path goes to a child.
  std::filesystem::path WriteConfig(const json& document) {
    const std::filesystem::path path = scratch_ / "config.json";
    std::ofstream(path) << document.dump();
    return path;
  }

  json Config() const { return testing::SampleCoreConfig(kAdapter, std::string(kLocal) + "/30"); }

  // Enters a namespace of the test's own, or skips the test.
  bool EnterNamespace() {
    std::string whyNot;
    namespace_ = NetworkNamespace::Enter(whyNot);
    if (!namespace_) {
      skipReason_ = whyNot;
      return false;
    }
    return true;
  }

  std::string skipReason_;

 private:
  // Both members outlive the locals of a test body, so a CoreChild declared there is stopped and
  // reaped before the namespace around it is removed.
  morvane::host::testing::ScratchFolder scratch_;
  std::unique_ptr<NetworkNamespace> namespace_;
};

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test would carry on. Use it before starting a core, as a child
// inherits the namespace its thread is in at that moment.
#define ENTER_NAMESPACE_OR_SKIP() \
  if (!EnterNamespace()) GTEST_SKIP() << skipReason_

const std::string kUpLine = std::string("adapter ") + kAdapter + " up";

// Sends one datagram into the adapter and waits for it to come back.
std::optional<std::string> EchoThroughAdapter(const std::string& payload) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, kLocal, &local.sin_addr);
  socklen_t size = sizeof local;
  // kPatience counts in seconds, so its count fits tv_sec as it is.
  timeval patience{static_cast<time_t>(kPatience.count()), 0};
  std::optional<std::string> answer;
  if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) == 0 &&
      setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience) == 0) {
    sockaddr_in peer = local;
    inet_pton(AF_INET, kPeer, &peer.sin_addr);
    sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&peer), sizeof peer);
    char buffer[512];
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    const ssize_t got = recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
    char fromText[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &from.sin_addr, fromText, sizeof fromText);
    // Zero bytes still count as an answer, since an empty UDP datagram is valid; only a negative
    // result is a failure.
    if (got >= 0 && std::string(fromText) == kPeer) answer = std::string(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return answer;
}

TEST_F(NimbrelTest, EndsAtOnceOnAConfigurationItCannotRun) {
  json document = Config();
  // The sample has a numeric address here; a host name is what makes the core refuse the document.
  document["outbounds"][0]["server"] = "vpn.example.com";
  CoreChild core(MORVANE_NIMBREL_PATH, WriteConfig(document));
  ASSERT_TRUE(core.started());
  EXPECT_EQ(core.WaitForExit(kPatience), 1);
}

TEST_F(NimbrelTest, EndsAtOnceWithoutItsConfigurationFile) {
  CoreChild core(MORVANE_NIMBREL_PATH, "/nonexistent/config.json");
  ASSERT_TRUE(core.started());
  EXPECT_EQ(core.WaitForExit(kPatience), 1);
}

// The mode can be asked for in the document or through the environment. The first core is waited
// for before the second WriteConfig replaces the file both of them read.
TEST_F(NimbrelTest, TheExitAtOnceModeEndsItOnAGoodConfiguration) {
  json document = Config();
  document["testMode"] = {{"exitAtOnce", true}};
  CoreChild byConfig(MORVANE_NIMBREL_PATH, WriteConfig(document));
  EXPECT_EQ(byConfig.WaitForExit(kPatience), 1);
  CoreChild byEnvironment(MORVANE_NIMBREL_PATH, WriteConfig(Config()), {{"NIMBREL_EXIT_AT_ONCE", "1"}});
  EXPECT_EQ(byEnvironment.WaitForExit(kPatience), 1);
}

TEST_F(NimbrelTest, BringsUpTheAdapterAndAnswersItsPackets) {
  ENTER_NAMESPACE_OR_SKIP();
  CoreChild core(MORVANE_NIMBREL_PATH, WriteConfig(Config()));
  ASSERT_TRUE(core.WaitForOutput(kUpLine, kPatience));
  EXPECT_TRUE(AdapterIsUp(kAdapter));
  EXPECT_EQ(AdapterAddress(kAdapter), std::string(kLocal) + "/30");

  // The counters are the kernel's view: sent bytes are those it passed to the core, received bytes
  // those the core wrote back. Only growth is checked, as the kernel may send packets of its own
  // through the adapter.
  const auto before = testing::ReadAdapterCounters(kAdapter);
  ASSERT_TRUE(before.has_value());
  EXPECT_EQ(EchoThroughAdapter("are you there?"), "are you there?");
  const auto after = testing::ReadAdapterCounters(kAdapter);
  ASSERT_TRUE(after.has_value());
  EXPECT_GT(after->sentBytes, before->sentBytes);
  EXPECT_GT(after->receivedBytes, before->receivedBytes);

  core.Signal(SIGTERM);
  // Zero shows that the core handled the signal and left by itself; death by SIGTERM would give
  // 128 + 15 = 143.
  EXPECT_EQ(core.WaitForExit(kPatience), 0);
  EXPECT_TRUE(testing::WaitForAdapterGone(kAdapter, kPatience));
}

TEST_F(NimbrelTest, StopsWhenItsInputEnds) {
  ENTER_NAMESPACE_OR_SKIP();
  CoreChild core(MORVANE_NIMBREL_PATH, WriteConfig(Config()));
  ASSERT_TRUE(core.WaitForOutput(kUpLine, kPatience));
  // Closing the only write end of the pipe gives the core an end of file on its standard input,
  // with no signal involved.
  core.CloseInput();
  EXPECT_EQ(core.WaitForExit(kPatience), 0);
  EXPECT_TRUE(testing::WaitForAdapterGone(kAdapter, kPatience));
}

TEST_F(NimbrelTest, TheAdapterLateModeBringsItUpNoSoonerThanAsked) {
  ENTER_NAMESPACE_OR_SKIP();
  constexpr auto kDelay = 800ms;
  json document = Config();
  document["testMode"] = {{"adapterDelayMs", kDelay.count()}};
  // Taken before the core starts, so the measured time covers the whole delay. Only the lower
  // bound is checked; a slow machine can add to it without failing the test.
  const auto start = std::chrono::steady_clock::now();
  CoreChild core(MORVANE_NIMBREL_PATH, WriteConfig(document));
  ASSERT_TRUE(core.WaitForOutput(kUpLine, kPatience));
  EXPECT_GE(std::chrono::steady_clock::now() - start, kDelay);
  EXPECT_TRUE(AdapterIsUp(kAdapter));
  EXPECT_EQ(EchoThroughAdapter("late"), "late");
}

// One way to ask for the mode. A null `testMode` leaves the key out of the document, so the
// environment alone has to switch it on.
struct NeverCase {
  const char* name;
  json testMode;
  std::map<std::string, std::string> environment;
  friend void PrintTo(const NeverCase& value, std::ostream* out) { *out << value.name; }
};

class AdapterNeverTest : public NimbrelTest, public ::testing::WithParamInterface<NeverCase> {};

TEST_P(AdapterNeverTest, RunsWithoutEverMakingTheAdapter) {
  ENTER_NAMESPACE_OR_SKIP();
  json document = Config();
  if (!GetParam().testMode.is_null()) document["testMode"] = GetParam().testMode;
  CoreChild core(MORVANE_NIMBREL_PATH, WriteConfig(document), GetParam().environment);
  ASSERT_TRUE(core.WaitForOutput("running without an adapter", kPatience));
  // None means the core was still running after 300 ms, so the missing adapter below is not just
  // the result of an early exit.
  EXPECT_EQ(core.WaitForExit(300ms), std::nullopt);
  EXPECT_FALSE(AdapterExists(kAdapter));
  core.Signal(SIGTERM);
  EXPECT_EQ(core.WaitForExit(kPatience), 0);
}

// The names become test name suffixes, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sources, AdapterNeverTest,
                         ::testing::Values(NeverCase{"Configuration", {{"adapterNever", true}}, {}},
                                           NeverCase{"Environment", json(), {{"NIMBREL_ADAPTER_NEVER", "1"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NimbrelTest, TheIgnoreTerminationModeOutlivesTheSignalAndTheEndOfInput) {
  ENTER_NAMESPACE_OR_SKIP();
  json document = Config();
  document["testMode"] = {{"ignoreTermination", true}};
  CoreChild core(MORVANE_NIMBREL_PATH, WriteConfig(document));
  ASSERT_TRUE(core.WaitForOutput(kUpLine, kPatience));
  core.Signal(SIGTERM);
  core.CloseInput();
  EXPECT_EQ(core.WaitForExit(300ms), std::nullopt);
  EXPECT_TRUE(AdapterIsUp(kAdapter));
  // SIGKILL cannot be caught or ignored, so the exit code is 128 + 9 = 137. The adapter still
  // goes, because the kernel closes a dead process's descriptors.
  core.Signal(SIGKILL);
  EXPECT_EQ(core.WaitForExit(kPatience), 128 + SIGKILL);
  EXPECT_TRUE(testing::WaitForAdapterGone(kAdapter, kPatience));
}

}  // namespace
}  // namespace nimbrel
