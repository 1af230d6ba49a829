#include "host/vpn_plugin/tunnel_process.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <thread>

#include "host/core_supervisor/supervisor_names.h"
#include "host/platform/files.h"
#include "host/platform/linux/prompt_elevation.h"
#include "host/platform/testing/scoped_environment.h"
#include "host/platform/testing/scratch_folder.h"
#include "host/platform/testing/test_patience.h"
#include "host/platform/testing/wait_for_file.h"
#include "host/vpn_plugin/testing/core_config_file.h"
#include "host/vpn_plugin/testing/patient_waits.h"
#include "testbed/tunnel_core/testing/adapter_probe.h"
#include "testbed/tunnel_core/testing/network_namespace.h"
#include "testbed/tunnel_core/testing/sample_config.h"

namespace morvane::host {
namespace {

using namespace std::chrono_literals;
using nimbrel::testing::AdapterExists;
using nimbrel::testing::SampleCoreConfig;
using nlohmann::json;

using testing::kPatience;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  // Uses lstat so that a symbolic link shows as a link and not as its target. The result includes
  // the file type, which is why callers compare it with S_IFREG | 0600 and not with 0600 alone.
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info.st_mode;
}

std::filesystem::path WriteScript(const std::filesystem::path& path, const std::string& body) {
  // The unnamed stream closes the file at the end of this statement. Linux refuses to execute a
  // file that is still open for writing, so the script must be closed before anyone starts it.
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  chmod(path.c_str(), 0700);
  return path;
}

// Starts whatever it is asked to, and remembers what that was and where its
// supervisor puts the core's configuration.
class RecordingElevation : public platform::Elevation {
 public:
  explicit RecordingElevation(platform::Elevation& inner) : inner_(inner) {}
  platform::ElevatedStart Start(const std::filesystem::path& program, const std::vector<std::string>& arguments) override {
    // Noted before the start is tried, so a declined or failed start is listed too. An empty list
    // therefore proves that the launch gave up before it reached the elevation.
    asked.push_back(program);
    platform::ElevatedStart start = inner_.Start(program, arguments);
    // Without a process the path stays as it was: empty at first, or that of an earlier start.
    if (start.process) coreConfig = testing::CoreConfigOf(*start.process);
    return start;
  }
  std::vector<std::filesystem::path> asked;
  std::filesystem::path coreConfig;

 private:
  platform::Elevation& inner_;
};

// The user a host without rights runs as.
constexpr uid_t kNobody = 65534;

// A folder of root's that the user can reach, below the shared temporary
// folder, whose sticky bit keeps the user off root's entries in it. In it a
// prompt that starts what it is given as root, set-user-id root; only the
// test's user may run it, as it makes anyone root.
struct ReachableFolder {
  ReachableFolder() {
    chmod(folder.path().c_str(), 0755);
    std::filesystem::copy_file(MORVANE_ROOT_PROMPT_PATH, prompt);
    EXPECT_EQ(chown(prompt.c_str(), 0, kNobody), 0);
    // Must follow the chown, because Linux clears the set-user-id bit when an executable changes
    // owner. Mode 04750 lets the group, here the test user's, read and run the prompt and gives
    // others nothing.
    EXPECT_EQ(chmod(prompt.c_str(), 04750), 0);
  }
  std::filesystem::path operator/(const char* name) const { return folder / name; }

  // Members are built in the order they are declared: the variable has to be set before the
  // scratch folder is made, and the folder has to exist before the prompt's path is formed from
  // it.
  const testing::ScopedEnvironment sharedTmp{"TMPDIR", "/tmp"};
  testing::ScratchFolder folder;
  const std::filesystem::path prompt = folder / "pkexec";
};

// The user's temporary folder is the test's own runtime folder. The
// supervisor writes the configuration in its own folder, which needs root.
class TunnelProcessTest : public ::testing::Test {
 protected:
  TunnelProcessTest() {
    std::filesystem::create_directory(runtime);
    // Sets the mode explicitly, as the one from create_directory depends on the umask.
    chmod(runtime.c_str(), 0700);
  }
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root: the core's supervisor writes where only root can";
  }

  // A core of the test's own beside a copy of the supervisor: a shell script
  // with `body`.
  std::filesystem::path ScriptCore(const std::string& body) {
    // Both go into the same folder. The supervisor runs the script with the arguments run, -c and
    // the configuration's path, so a body finds the file as $3.
    PlaceSupervisor(scratch.path());
    return WriteScript(scratch / "nimbrel", body);
  }
  static void PlaceSupervisor(const std::filesystem::path& folder) {
    // copy_file fails when the target exists, so a folder can take the supervisor only once, and a
    // test can call ScriptCore only once.
    std::filesystem::copy_file(MORVANE_CORE_SUPERVISOR_PATH, folder / "quorlin-core-supervisor");
  }

  bool EnterNamespace() {
    std::string whyNot;
    // The namespace is held by the fixture, so a tunnel that is local to a test is stopped before
    // the thread leaves it.
    namespace_ = nimbrel::testing::NetworkNamespace::Enter(whyNot);
    skipReason = whyNot;
    return namespace_ != nullptr;
  }

  // The order of these members matters: runtime is formed from scratch, xdg and configPath from
  // runtime, and direct keeps a reference to prompt.
  testing::ScratchFolder scratch;
  std::filesystem::path runtime = scratch / "runtime";
  testing::ScopedEnvironment xdg{"XDG_RUNTIME_DIR", runtime.string()};
  // Where the configuration went before it went to the supervisor.
  std::filesystem::path configPath = runtime / "morvane_nimbrel.json";
  platform::PromptElevation prompt{std::nullopt};
  RecordingElevation direct{prompt};
  std::string skipReason;

 private:
  std::unique_ptr<nimbrel::testing::NetworkNamespace> namespace_;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave the helper and the test would go on.
#define ENTER_NAMESPACE_OR_SKIP() \
  if (!EnterNamespace()) GTEST_SKIP() << skipReason

TEST_F(TunnelProcessTest, TheDefaultCoreLiesNextToTheProgram) {
  // Only the path is looked at. Nothing is launched, so the destructor's Stop finds nothing to
  // end.
  TunnelProcess tunnel;
  EXPECT_EQ(tunnel.ExePath(), platform::ExecutablePath()->parent_path() / "nimbrel");
}

TEST_F(TunnelProcessTest, AMissingCoreFailsWithoutAPromptAndLeavesNoFile) {
  RecordingElevation elevation(direct);
  // No file was written at this path, so Launch fails at its first check, before it prepares a
  // configuration or asks for elevation.
  TunnelProcess tunnel(scratch / "nimbrel", elevation);
  EXPECT_EQ(tunnel.Launch(R"({"uuid":"secret"})"), LaunchResult::Failed);
  EXPECT_TRUE(elevation.asked.empty());
  EXPECT_FALSE(tunnel.IsAlive());
  EXPECT_FALSE(std::filesystem::exists(configPath));
}

// A configuration the core's filter leaves as it is.
const std::string kConfiguration = R"({"outbounds":[{"tag":"proxy","type":"vless","uuid":"secret"}]})";

TEST_F(TunnelProcessTest, TheConfigurationReachesTheCoreInAFileOnlyRootReachesAndNothingOfItInTheUsersFolders) {
  const auto victim = scratch / "victim";
  std::ofstream(victim) << "untouched";
  // A trap at the place in the user's folder: anything that wrote the configuration to this path
  // would follow the link and overwrite the victim.
  std::filesystem::create_symlink(victim, configPath);
  // The script makes the done file after the copy is finished, so a test that has waited for done
  // can read seen without catching it half written.
  TunnelProcess tunnel(ScriptCore("cat \"$3\" > \"" + (scratch / "seen").string() + "\"\n: > \"" +
                                  (scratch / "done").string() + "\"\nexec sleep 60"),
                       direct);
  ASSERT_EQ(tunnel.Launch(kConfiguration), LaunchResult::Started);
  ASSERT_TRUE(testing::WaitForFile(scratch / "done"));
  EXPECT_EQ(ReadFile(scratch / "seen"), kConfiguration);
  EXPECT_EQ(ReadFile(victim), "untouched");
  // The one entry is the link made above; a second would be something the launch left in the
  // user's folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(runtime), std::filesystem::directory_iterator()), 1);

  EXPECT_EQ(direct.coreConfig.parent_path(), supervisor::kConfigFolder);
  EXPECT_EQ(ModeOf(direct.coreConfig), S_IFREG | 0600);
  struct stat folder {};
  ASSERT_EQ(lstat(supervisor::kConfigFolder, &folder), 0);
  // The comparison includes the type, so a link in place of the folder would fail here as well.
  EXPECT_EQ(folder.st_mode, S_IFDIR | 0700);
  EXPECT_EQ(folder.st_uid, 0u);
}

TEST_F(TunnelProcessTest, TheUsersTemporaryFolderPlaysNoPart) {
  const auto shared = scratch / "shared";
  std::filesystem::create_directory(shared);
  chmod(shared.c_str(), 0777);
  // Takes over from the fixture's runtime folder until the test ends. With both variables pointing
  // at the folder that everyone may write, any use of either would leave an entry in it.
  testing::ScopedEnvironment unfit("XDG_RUNTIME_DIR", shared.string());
  testing::ScopedEnvironment tmpdir("TMPDIR", shared.string());
  TunnelProcess tunnel(ScriptCore("exec sleep 60"), direct);
  EXPECT_EQ(tunnel.Launch(kConfiguration), LaunchResult::Started);
  // Checked while the tunnel still holds its core, so a file that is removed only at the stop
  // would be seen.
  EXPECT_TRUE(std::filesystem::is_empty(shared));
}

TEST_F(TunnelProcessTest, StartsTheCoreWithThePathOfItsFile) {
  // Prints one argument per line, which makes the number and order of the arguments visible in the
  // comparison below.
  TunnelProcess tunnel(ScriptCore("printf '%s\\n' \"$@\" > \"" + (scratch / "arguments").string() + "\"\n" +
                                  "cat \"$3\" > \"" + (scratch / "seen").string() + "\"\n: > \"" +
                                  (scratch / "done").string() + "\"\nexec sleep 60"),
                       direct);
  ASSERT_EQ(tunnel.Launch(kConfiguration), LaunchResult::Started);
  EXPECT_TRUE(tunnel.IsAlive());
  ASSERT_TRUE(testing::WaitForFile(scratch / "done"));
  EXPECT_EQ(ReadFile(scratch / "arguments"), "run\n-c\n" + direct.coreConfig.string() + "\n");
  EXPECT_EQ(ReadFile(scratch / "seen"), kConfiguration);
  tunnel.Stop();
  EXPECT_FALSE(tunnel.IsAlive());
  // The tunnel is stopped but still in scope, so the file's removal is the work of Stop and not of
  // the destructor.
  EXPECT_FALSE(std::filesystem::exists(direct.coreConfig));
}

TEST_F(TunnelProcessTest, WhatTheCoreMustNotRunNeverReachesIt) {
  TunnelProcess tunnel(ScriptCore("cat \"$3\" > \"" + (scratch / "seen").string() + "\"\n: > \"" +
                                  (scratch / "done").string() + "\"\nexec sleep 60"),
                       direct);
  // Two settings the core must not get: the whole experimental section and the log's output path.
  // The log level beside them is harmless and has to survive, which shows that the filter removes
  // single entries and not the section around them.
  ASSERT_EQ(tunnel.Launch(R"({"experimental":{"clash_api":{"external_controller":"0.0.0.0:9090"}},)"
                          R"("log":{"level":"info","output":"/etc/cron.d/job"}})"),
            LaunchResult::Started);
  ASSERT_TRUE(testing::WaitForFile(scratch / "done"));
  EXPECT_EQ(ReadFile(scratch / "seen"), R"({"log":{"level":"info"}})");
}

TEST_F(TunnelProcessTest, ADocumentThatIsNoJsonObjectStartsNoCore) {
  TunnelProcess tunnel(ScriptCore(": > \"" + (scratch / "ran").string() + "\"\nexec sleep 60"), direct,
                       testing::kEarlyEndCoreWaits);
  // The result is Failed and not ExitedImmediately because the core itself never ran; the missing
  // ran file below confirms it.
  EXPECT_EQ(tunnel.Launch("the configuration"), LaunchResult::Failed);
  EXPECT_FALSE(tunnel.IsAlive());
  EXPECT_FALSE(std::filesystem::exists(scratch / "ran"));
  EXPECT_FALSE(std::filesystem::exists(direct.coreConfig));
}

TEST_F(TunnelProcessTest, ACoreThatEndsLaterIsNoLongerAliveAndItsFileWentWithIt) {
  const auto go = scratch / "go";
  // The script loops until the go file appears, so the test decides when the core ends, and that
  // is well after the launch check has passed.
  TunnelProcess tunnel(ScriptCore("while [ ! -e \"" + go.string() + "\" ]; do sleep 0.05; done"), direct);
  ASSERT_EQ(tunnel.Launch(kConfiguration), LaunchResult::Started);
  // The launch check sees the supervisor alive; on a loaded machine it may
  // write the core's file a moment later.
  EXPECT_TRUE(testing::WaitForFile(direct.coreConfig));
  std::ofstream(go) << "";
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (tunnel.IsAlive() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(tunnel.IsAlive());
  // Stop has not been called yet, so the file went when the core ended and not through the tunnel.
  EXPECT_FALSE(std::filesystem::exists(direct.coreConfig));
  // Stop must also cope with a process that has ended but is still held.
  tunnel.Stop();
}

struct RefusedStart {
  const char* name;
  // The body of the shell script that takes the place of the prompt program.
  const char* prompt;
  LaunchResult result;
  // GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
  // struct.
  friend void PrintTo(const RefusedStart& value, std::ostream* out) { *out << value.name; }
};

class RefusedStartTest : public TunnelProcessTest, public ::testing::WithParamInterface<RefusedStart> {};

TEST_P(RefusedStartTest, ReportsWhyTheCoreDidNotStart) {
  // The script answers in place of pkexec, whose exit codes are 126 when the user dismisses the
  // dialog and 127 when authorization is not obtained or an error occurs. Only the first becomes
  // ElevationCancelled.
  platform::PromptElevation elevation(WriteScript(scratch / "pkexec", GetParam().prompt));
  TunnelProcess tunnel(MORVANE_NIMBREL_PATH, elevation, testing::kEarlyEndCoreWaits);
  EXPECT_EQ(tunnel.Launch(SampleCoreConfig().dump()), GetParam().result);
  EXPECT_FALSE(tunnel.IsAlive());
  EXPECT_FALSE(std::filesystem::exists(configPath));
}

INSTANTIATE_TEST_SUITE_P(Prompts, RefusedStartTest,
                         ::testing::Values(RefusedStart{"Declined", "exit 126", LaunchResult::ElevationCancelled},
                                           RefusedStart{"Refused", "exit 127", LaunchResult::Failed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TunnelProcessTest, ACoreOfAnotherNameIsNotStarted) {
  RecordingElevation elevation(direct);
  // The script exists and can be executed, so it passes the first check in Launch. The empty
  // record below shows that preparing the launch turned it down, before any elevation.
  TunnelProcess tunnel(WriteScript(scratch / "core", "exec sleep 60"), elevation);
  EXPECT_EQ(tunnel.Launch("{}"), LaunchResult::Failed);
  EXPECT_TRUE(elevation.asked.empty());
  EXPECT_FALSE(std::filesystem::exists(configPath));
}

TEST_F(TunnelProcessTest, ACoreThatCannotBeExecutedFails) {
  PlaceSupervisor(scratch.path());
  // Created without execute permission, so the launch gets as far as the elevation and fails only
  // when the core is to be run.
  std::ofstream(scratch / "nimbrel") << "not a program";
  TunnelProcess tunnel(scratch / "nimbrel", direct, testing::kEarlyEndCoreWaits);
  EXPECT_EQ(tunnel.Launch("{}"), LaunchResult::Failed);
  EXPECT_FALSE(std::filesystem::exists(configPath));
}

struct EarlyEnd {
  const char* name;
  // Edits a fresh copy of the sample configuration before it is launched.
  std::function<void(json&)> change;
  friend void PrintTo(const EarlyEnd& value, std::ostream* out) { *out << value.name; }
};

class EarlyEndTest : public TunnelProcessTest, public ::testing::WithParamInterface<EarlyEnd> {};

TEST_P(EarlyEndTest, ACoreThatEndsWithinTheLaunchCheckExitedImmediately) {
  json document = SampleCoreConfig();
  GetParam().change(document);
  TunnelProcess tunnel(MORVANE_NIMBREL_PATH, direct, testing::kEarlyEndCoreWaits);
  // Unlike the failures above, the core did run here and ended by itself before the launch check
  // was over.
  EXPECT_EQ(tunnel.Launch(document.dump()), LaunchResult::ExitedImmediately);
  EXPECT_FALSE(tunnel.IsAlive());
  EXPECT_FALSE(std::filesystem::exists(configPath));
}

INSTANTIATE_TEST_SUITE_P(
    Cores, EarlyEndTest,
    ::testing::Values(EarlyEnd{"RejectedConfiguration", [](json& d) { d["outbounds"][0]["server"] = "vpn.example.com"; }},
                      EarlyEnd{"ExitAtOnceMode", [](json& d) { d["outbounds"][0]["testMode"] = {{"exitAtOnce", true}}; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TunnelProcessTest, StopWithoutACoreTouchesNothing) {
  // A file at this path that the tunnel did not make. With no launch to let go of, neither Stop
  // may remove it.
  std::ofstream(configPath) << "not ours to remove";
  TunnelProcess tunnel(MORVANE_NIMBREL_PATH, direct);
  tunnel.Stop();
  tunnel.Stop();
  EXPECT_FALSE(tunnel.IsAlive());
  EXPECT_EQ(ReadFile(configPath), "not ours to remove");
}

TEST_F(TunnelProcessTest, AStartedCoreBringsUpItsAdapterUntilStopped) {
  ENTER_NAMESPACE_OR_SKIP();
  TunnelProcess tunnel(MORVANE_NIMBREL_PATH, direct, testing::kPatientCoreWaits);
  ASSERT_EQ(tunnel.Launch(SampleCoreConfig().dump()), LaunchResult::Started);
  EXPECT_TRUE(tunnel.IsAlive());
  // Started says only that the process outlived the launch check; the adapter may come up later,
  // so it is waited for.
  ASSERT_TRUE(nimbrel::testing::WaitForAdapterUp("MorvaneVPN", kPatience));
  EXPECT_EQ(nimbrel::testing::AdapterAddress("MorvaneVPN"), "172.19.34.1/30");
  EXPECT_EQ(ModeOf(direct.coreConfig), S_IFREG | 0600);

  tunnel.Stop();
  EXPECT_FALSE(tunnel.IsAlive());
  // Looked at without waiting, since Stop returns only once the core has ended and its adapter
  // must be gone by then.
  EXPECT_FALSE(AdapterExists("MorvaneVPN"));
  EXPECT_FALSE(std::filesystem::exists(direct.coreConfig));
  tunnel.Stop();
  EXPECT_FALSE(tunnel.IsAlive());
}

TEST_F(TunnelProcessTest, LaunchWhileACoreRunsReplacesItAndItsFile) {
  ENTER_NAMESPACE_OR_SKIP();
  TunnelProcess tunnel(MORVANE_NIMBREL_PATH, direct, testing::kPatientCoreWaits);
  // Different adapter names and addresses, so that each core can be recognised by what it brings
  // up.
  const std::string first = SampleCoreConfig("mvfirst", "10.77.0.1/30").dump();
  const std::string second = SampleCoreConfig("mvsecond", "10.78.0.1/30").dump();
  ASSERT_EQ(tunnel.Launch(first), LaunchResult::Started);
  ASSERT_TRUE(nimbrel::testing::WaitForAdapterUp("mvfirst", kPatience));
  // A copy, because the next start overwrites the recorded path.
  const std::filesystem::path firstConfig = direct.coreConfig;

  ASSERT_EQ(tunnel.Launch(second), LaunchResult::Started);
  // Launch stops the earlier core before it starts the new one, so the old adapter is gone as soon
  // as the second launch returns.
  EXPECT_FALSE(AdapterExists("mvfirst"));
  EXPECT_FALSE(std::filesystem::exists(firstConfig));
  EXPECT_TRUE(nimbrel::testing::WaitForAdapterUp("mvsecond", kPatience));
  // Read after the wait for the adapter, when the core must already have had its file.
  EXPECT_EQ(ReadFile(direct.coreConfig), second);
  EXPECT_TRUE(tunnel.IsAlive());
}

// The host as a user runs it, without rights: the core runs as root, so
// the host's signals do not reach it, and it ignores the end of its input.
TEST_F(TunnelProcessTest, ACoreRunningAsRootThatIgnoresTheHostIsStillStoppedBeforeStopReturns) {
  ENTER_NAMESPACE_OR_SKIP();
  // Folders the user can reach: the prompt's, and the user's own temporary
  // folder.
  const ReachableFolder open;
  const std::filesystem::path& prompt = open.prompt;
  const std::filesystem::path userRuntime = open / "runtime";
  std::filesystem::create_directory(userRuntime);
  ASSERT_EQ(chown(userRuntime.c_str(), kNobody, kNobody), 0);
  chmod(userRuntime.c_str(), 0700);
  testing::ScopedEnvironment userXdg("XDG_RUNTIME_DIR", userRuntime.string());
  json document = SampleCoreConfig();
  document["outbounds"][0]["testMode"] = {{"ignoreTermination", true}};
  const std::string configuration = document.dump();

  int toHost[2];
  int fromHost[2];
  // Close-on-exec keeps the pipe ends out of the programs the child starts. A core that inherited
  // the writing end would hold it open, and the parent would not see the end of input when the
  // child is gone.
  ASSERT_EQ(pipe2(toHost, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(fromHost, O_CLOEXEC), 0);
  const pid_t host = fork();
  ASSERT_GE(host, 0);
  if (host == 0) {
    // The host's side; it reports each step as one byte.
    const auto report = [&](char step) { [[maybe_unused]] const ssize_t ignored = write(fromHost[1], &step, 1); };
    // The order is fixed: once the user id is given up, the process may no longer change its
    // groups. Setting the real, effective and saved ids together leaves no way back to root.
    if (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(kNobody, kNobody, kNobody) != 0) {
      report('r');
      // Leaves through _exit, so that the child runs none of the parent's destructors, which would
      // remove the folders the parent still uses.
      _exit(1);
    }
    // Checked after the change of user, as root would get through where the user does not. The
    // parent turns this report into a skip.
    if (!platform::PathExists(MORVANE_NIMBREL_PATH) || access(prompt.c_str(), X_OK) != 0) {
      report('p');
      _exit(1);
    }
    platform::PromptElevation elevation(prompt);
    // The core ignores the request to end, so the stop wait runs out in any case and is kept
    // short; the wait for the kill is the generous one.
    TunnelProcess tunnel(MORVANE_NIMBREL_PATH, elevation, CoreWaits{.stopWait = 200ms, .killWait = testing::kHostPatience});
    report(tunnel.Launch(configuration) == LaunchResult::Started ? 'l' : 'f');
    char go = 0;
    // Holds the child between launch and stop, so that the parent can see the adapter up first.
    if (read(toHost[0], &go, 1) != 1) _exit(1);
    tunnel.Stop();
    report(tunnel.IsAlive() ? 'a' : 's');
    _exit(0);
  }
  close(toHost[0]);
  // With the parent's copy closed, the child holds the only writing end. If it ends early, the
  // read below returns 0 and the step becomes '?' instead of blocking for ever.
  close(fromHost[1]);
  const auto nextStep = [&] {
    char step = 0;
    return read(fromHost[0], &step, 1) == 1 ? step : '?';
  };

  const char launched = nextStep();
  if (launched == 'p') GTEST_SKIP() << "the user cannot reach the stand-in core at " << MORVANE_NIMBREL_PATH << " or the prompt";
  // Also catches 'r', the report that the child could not become the user.
  EXPECT_EQ(launched, 'l');
  EXPECT_TRUE(nimbrel::testing::WaitForAdapterUp("MorvaneVPN", kPatience));
  ASSERT_EQ(write(toHost[1], "g", 1), 1);
  EXPECT_EQ(nextStep(), 's');
  // Looked at once Stop has returned: the core was gone by then.
  EXPECT_FALSE(AdapterExists("MorvaneVPN"));
  close(toHost[1]);
  close(fromHost[0]);
  int status = 0;
  EXPECT_EQ(waitpid(host, &status, 0), host);
  // The child exits with 0 only after its last report, so this also shows that it went through
  // every step.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The programs a host without rights would start as root, as the user finds
// them: only where the user can change neither are they started.
struct ElevatedPrograms {
  const char* name;
  // Changes the root-owned copies in `folder` (supervisor and core).
  std::function<void(const std::filesystem::path& folder, const std::filesystem::path& userFolder)> change;
  bool started;
  friend void PrintTo(const ElevatedPrograms& value, std::ostream* out) { *out << value.name; }
};

class ElevatedProgramsTest : public TunnelProcessTest, public ::testing::WithParamInterface<ElevatedPrograms> {};

TEST_P(ElevatedProgramsTest, AreStartedForAHostWithoutRightsOnlyWhenTheUserCannotChangeThem) {
  const ReachableFolder open;
  const std::filesystem::path& prompt = open.prompt;
  const std::filesystem::path programs = open / "programs";
  std::filesystem::create_directory(programs);
  chmod(programs.c_str(), 0755);
  PlaceSupervisor(programs);
  WriteScript(programs / "nimbrel", "exec sleep 60");
  // WriteScript leaves mode 0700, which shuts the user out. With 0755 the user can read and run
  // both programs but not change them, which is the starting point each case departs from.
  for (const char* program : {"nimbrel", "quorlin-core-supervisor"}) chmod((programs / program).c_str(), 0755);
  const std::filesystem::path userFolder = open / "user";
  std::filesystem::create_directory(userFolder);
  ASSERT_EQ(chown(userFolder.c_str(), kNobody, kNobody), 0);
  // Applied after the sound installation is complete, so a case differs from it only by its own
  // change.
  GetParam().change(programs, userFolder);

  int fromHost[2];
  ASSERT_EQ(pipe2(fromHost, O_CLOEXEC), 0);
  const pid_t host = fork();
  ASSERT_GE(host, 0);
  if (host == 0) {
    // The host's side: 'l' launched or 'f' failed, then whether it prompted.
    char outcome[2] = {'r', '?'};
    if (setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
        setresuid(kNobody, kNobody, kNobody) == 0) {
      platform::PromptElevation elevation(prompt);
      RecordingElevation recording(elevation);
      TunnelProcess tunnel(programs / "nimbrel", recording);
      outcome[0] = tunnel.Launch(kConfiguration) == LaunchResult::Started ? 'l' : 'f';
      // The record lives in the child's memory and is lost with it, so the answer has to travel
      // through the pipe.
      outcome[1] = recording.asked.empty() ? 'n' : 'a';
      tunnel.Stop();
    }
    // Both letters go in one write; one this small is not split in a pipe, so the parent's single
    // read gets them together.
    [[maybe_unused]] const ssize_t written = write(fromHost[1], outcome, sizeof outcome);
    _exit(0);
  }
  close(fromHost[1]);
  char outcome[2] = {};
  EXPECT_EQ(read(fromHost[0], outcome, sizeof outcome), 2);
  close(fromHost[0]);
  int status = 0;
  EXPECT_EQ(waitpid(host, &status, 0), host);
  // Comes before the comparisons, so a failed change of user is not mistaken for a refused launch,
  // and after waitpid, so the child is collected either way.
  ASSERT_NE(outcome[0], 'r') << "cannot become the user";
  EXPECT_EQ(outcome[0], GetParam().started ? 'l' : 'f');
  // A refusal has to come before the prompt: the user is not asked to approve programs that would
  // then be turned down.
  EXPECT_EQ(outcome[1], GetParam().started ? 'a' : 'n') << "the prompt was asked for";
}

// The first case changes nothing and must start, which shows that the refusals of the others come
// from their one change and not from the setup.
INSTANTIATE_TEST_SUITE_P(
    Installs, ElevatedProgramsTest,
    ::testing::Values(
        ElevatedPrograms{"RootsAlone", [](const auto&, const auto&) {}, true},
        ElevatedPrograms{"InAFolderOfTheUsers",
                         [](const auto& folder, const auto&) { ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0); },
                         false},
        ElevatedPrograms{"InAFolderOthersMayWrite", [](const auto& folder, const auto&) { chmod(folder.c_str(), 0777); },
                         false},
        ElevatedPrograms{"ACoreTheUserMayWrite",
                         [](const auto& folder, const auto&) { chmod((folder / "nimbrel").c_str(), 0777); }, false},
        ElevatedPrograms{"ASupervisorTheUserOwns",
                         [](const auto& folder, const auto&) {
                           // The mode is still 0755, but an owner may change the mode at will, so
                           // ownership alone is enough for a refusal.
                           ASSERT_EQ(chown((folder / "quorlin-core-supervisor").c_str(), kNobody, kNobody), 0);
                         },
                         false},
        ElevatedPrograms{"ACoreThatLeadsToAFolderOfTheUsers",
                         [](const auto& folder, const auto& userFolder) {
                           // The rename keeps root as the file's owner. What the user controls is
                           // the folder it now lies in, where the file can be replaced, so looking
                           // at the link and its own folder would not be enough.
                           std::filesystem::rename(folder / "nimbrel", userFolder / "nimbrel");
                           std::filesystem::create_symlink(userFolder / "nimbrel", folder / "nimbrel");
                         },
                         false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TunnelProcessTest, ACoreThatIgnoresTerminationIsGivenUpOnAndEnded) {
  ENTER_NAMESPACE_OR_SKIP();
  json document = SampleCoreConfig();
  document["outbounds"][0]["testMode"] = {{"ignoreTermination", true}};
  // The stop wait runs out whatever its length; the kill's is waited for.
  TunnelProcess tunnel(MORVANE_NIMBREL_PATH, direct, CoreWaits{.killWait = testing::kHostPatience});
  ASSERT_EQ(tunnel.Launch(document.dump()), LaunchResult::Started);
  ASSERT_TRUE(nimbrel::testing::WaitForAdapterUp("MorvaneVPN", kPatience));
  // Only the kill wait was given above, so the stop wait keeps its default of 3000 ms, and this
  // call takes at least about that long.
  tunnel.Stop();
  EXPECT_FALSE(tunnel.IsAlive());
  EXPECT_FALSE(AdapterExists("MorvaneVPN"));
  EXPECT_FALSE(std::filesystem::exists(direct.coreConfig));
}

TEST_F(TunnelProcessTest, TheDestructorStopsTheCore) {
  ENTER_NAMESPACE_OR_SKIP();
  {
    // The inner block ends the tunnel's life before the checks below, without a call to Stop. The
    // recorder belongs to the fixture and outlives it, so the path can still be read.
    TunnelProcess tunnel(MORVANE_NIMBREL_PATH, direct, testing::kPatientCoreWaits);
    ASSERT_EQ(tunnel.Launch(SampleCoreConfig().dump()), LaunchResult::Started);
    ASSERT_TRUE(nimbrel::testing::WaitForAdapterUp("MorvaneVPN", kPatience));
  }
  EXPECT_FALSE(AdapterExists("MorvaneVPN"));
  EXPECT_FALSE(std::filesystem::exists(direct.coreConfig));
}

}  // namespace
}  // namespace morvane::host
