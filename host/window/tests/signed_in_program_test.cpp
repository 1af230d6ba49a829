/*
 * Starts the built program as a child process and checks that SIGTERM, SIGINT and SIGHUP each end
 * it with exit code 0. The fixture first lays out what the child will find: a config file that
 * points it at the testbed backend, saved tokens and accepted terms. This has to be done before
 * ProgramRun is made, because the child gets its environment at the spawn. The test then waits
 * until the backend has been asked for its manifest, sends the signal and judges the wait status.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/backend/secure_storage.h"
#include "app/backend/token_store.h"
#include "app/privacy/consent_version.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "host/platform/testing/scoped_environment.h"
#include "host/vpn_plugin/testing/test_network.h"
#include "host/vpn_plugin/tests/scratch_home.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/testing/wait_for.h"

// Handed to the child, so that it sees the MORVANE_CONFIG set by the fixture.
extern char** environ;

// The program itself, with its app module, signed in against the testbed
// backend, in a network namespace and a home of the test's own.

namespace morvane::host {
namespace {

using namespace std::chrono_literals;

const std::filesystem::path kProgram = MORVANE_QUORLIN_PATH;
// Only keeps a broken test from hanging.
constexpr auto kPatience = 120s;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// `quorlin` started as a desktop session starts it, its output kept.
class ProgramRun {
 public:
  explicit ProgramRun(const std::filesystem::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order they were added: standard output is opened on the
    // file, then standard error is made a copy of it. Both share one file offset and do not
    // overwrite each other.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const std::string program = kProgram.string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    // A failed spawn leaves the pid unspecified; -1 is what started() and the destructor test for.
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  // Kills and reaps a child that is still unaccounted for, so a failed assertion leaves no process
  // behind. Once status_ is set the child has been reaped and its pid may belong to another
  // process, so it is left alone.
  ~ProgramRun() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool started() const { return pid_ > 0; }
  bool running() {
    if (status_) return false;
    int status = 0;
    // WNOHANG returns 0 while the child runs. When it has ended this call reaps it, which works
    // only once, so the status is kept for WaitForEnd.
    if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return !status_;
  }
  // Only for a child not yet reaped, as the pid may be reused afterwards.
  void Signal(int signal) const { kill(pid_, signal); }
  // The wait status once it has ended; none when it did not end in time.
  std::optional<int> WaitForEnd() {
    if (status_) return status_;
    // waitpid has no timeout. A pidfd becomes readable when the process ends, so poll can wait
    // with a limit, here 120000 ms.
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    if (ended < 0) return std::nullopt;
    pollfd ready{ended, POLLIN, 0};
    const int got = poll(&ready, 1, static_cast<int>(std::chrono::milliseconds(kPatience).count()));
    close(ended);
    int status = 0;
    // After poll reports the end, this waitpid does not block. On a timeout status_ stays empty
    // and the destructor ends the child.
    if (got == 1 && waitpid(pid_, &status, 0) == pid_) status_ = status;
    return status_;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Gives "ended by KILL" or "exited with 1", for instance. The exit code is meaningful only when no
// signal ended the process.
std::string Describe(int status) {
  if (WIFSIGNALED(status)) return std::string("ended by ") + sigabbrev_np(WTERMSIG(status));
  return "exited with " + std::to_string(WEXITSTATUS(status));
}

class SignedInProgramTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    std::string whyNot;
    network_ = testing::TestNetwork::Enter(whyNot);
    // Leaves backend_ null, which TearDown checks.
    if (!network_) GTEST_SKIP() << whyNot;
    home_ = std::make_unique<testing::ScratchHome>();
    backend_ = std::make_unique<testbed::TestbedBackend>();
    const std::filesystem::path config = home_->dataFolder() / "config.json";
    std::ofstream(config) << nlohmann::json{
        {"apiBaseUrl", backend_->baseUrl()},
        {"signingKey", backend_->signingKey()},
        {"certificatePins", {backend_->certificatePin()}},
        {"websiteUrl", "https://127.0.0.1:" + std::to_string(backend_->port())},
        {"speedTestUrl", "https://127.0.0.1:" + std::to_string(backend_->port())},
        {"resolverAddress", "127.0.0.1"},
        {"caCertificatesFile", backend_->certificateFile()}}.dump();
    configVariable_ = std::make_unique<testing::ScopedEnvironment>("MORVANE_CONFIG", config.string());
    ASSERT_NO_FATAL_FAILURE(SignIn());
  }

  // As a sign-in leaves it: the session in the platform's credential store,
  // the current terms accepted.
  void SignIn() {
    const testbed::TokenPair pair = backend_->mintTokens();
    TokenStore tokens;
    try {
      toolkit::waitFor(
          tokens.saveTokens(QString::fromStdString(pair.accessToken), QString::fromStdString(pair.refreshToken)));
    } catch (const SecureStorageError& error) {
      GTEST_SKIP() << "no Secret Service to keep the session in (run it through scripts/with-session): "
                   << error.what();
    }
    const auto store = toolkit::waitFor(PreferencesStore::open(preferencesFilePath()));
    toolkit::waitFor(store->setBool(prefs::kTermsAccepted, true));
    toolkit::waitFor(store->setString(prefs::kConsentVersion, QString::fromLatin1(kCurrentConsentVersion)));
  }

  void TearDown() override {
    // The credential store is not part of the scratch objects that go with the fixture, so the
    // tokens are removed by hand.
    if (backend_) toolkit::waitFor(TokenStore().clear());
  }

  // The home screen's update check asks for the manifest once the screen
  // has shown: the signed-in program is on it.
  bool WaitForTheHomeScreen(ProgramRun& run) {
    QElapsedTimer clock;
    clock.start();
    // The backend is new for each test, so its count starts at zero and a first request can only
    // come from this run.
    while (backend_->manifestRequests() == 0) {
      // A program that has already ended gives up at once instead of using the whole 120 seconds.
      if (!run.running() || clock.elapsed() > std::chrono::milliseconds(kPatience).count()) return false;
      std::this_thread::sleep_for(20ms);
    }
    return true;
  }

  // Destroyed from the bottom up: the variable is dropped first, then the backend, the home and
  // last the network they were made in.
  std::unique_ptr<testing::TestNetwork> network_;
  std::unique_ptr<testing::ScratchHome> home_;
  std::unique_ptr<testbed::TestbedBackend> backend_;
  std::unique_ptr<testing::ScopedEnvironment> configVariable_;
};

TEST_P(SignedInProgramTest, QuitsOnTheSignalWithCodeZero) {
  const std::filesystem::path output = home_->dataFolder() / "output.txt";
  ProgramRun run(output);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(WaitForTheHomeScreen(run)) << ReadText(output);

  run.Signal(GetParam());
  const std::optional<int> status = run.WaitForEnd();
  ASSERT_TRUE(status) << "still running after " << sigabbrev_np(GetParam());
  // A program without a handler would be ended by the signal itself, which WIFEXITED tells apart
  // from a normal exit.
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << Describe(*status) << "\n" << ReadText(output);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignedInProgramTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace morvane::host
