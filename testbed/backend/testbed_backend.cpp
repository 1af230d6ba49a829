/*
 * Starts a backend process for a test, talks to it and takes it down again. start() writes the key
 * and certificate into a temporary folder, spawns the executable with two pipes and learns the
 * port from the first line it prints. From then on the public methods are thin wrappers: they
 * build a JSON body or a query, pass it to control() and unpack the answer. stop() undoes whatever
 * part of start() was reached, so it serves both the destructor and a constructor that fails.
 */
#include "testbed/backend/testbed_backend.h"

#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "testbed/backend/crypto.h"

extern char** environ;

namespace morvane::testbed {
namespace {

// Covers the whole wait for the first line, not each read.
constexpr int kStartTimeoutMs = 30'000;
constexpr std::string_view kListening = "listening ";

// An unset or empty TMPDIR falls back to /tmp. mkdtemp() replaces the six X in place, which is why
// the pattern is a writable string and is itself the result.
std::string makeTemporaryDirectory() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/morvane-backend-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  return pattern;
}

// Reads the first line the process prints, waiting at most kStartTimeoutMs.
std::string readFirstLine(int fd) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (true) {
    // Recomputed on each pass, so output that trickles in byte by byte cannot stretch the wait
    // beyond the deadline.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) throw std::runtime_error("morvane-backend did not start in time");
    pollfd descriptor{fd, POLLIN, 0};
    // A timeout or an interrupted poll both come back here; the check above decides whether time
    // is really up.
    if (::poll(&descriptor, 1, static_cast<int>(left)) <= 0) continue;
    char c = 0;
    const ssize_t got = ::read(fd, &c, 1);
    // A read of 0 means that no write end is open any more, as when the process has ended.
    if (got <= 0) throw std::runtime_error("morvane-backend exited before listening");
    if (c == '\n') return line;
    line.push_back(c);
  }
}

}  // namespace

TestbedBackend::TestbedBackend() : TestbedBackend(Options{}) {}

// The folder is made before the body runs, so start() can rely on it. The destructor does not run
// for an object whose constructor threw, hence the explicit stop() before the error is passed on.
TestbedBackend::TestbedBackend(Options options) : directory_(makeTemporaryDirectory()) {
  try {
    start(options);
  } catch (...) {
    stop();
    throw;
  }
}

TestbedBackend::~TestbedBackend() { stop(); }

void TestbedBackend::start(const Options& options) {
  certificate_ = writeSelfSignedCertificate(directory_);
  // 64 random bytes, written as 128 hexadecimal characters.
  signingKey_ = randomHex(64);
  const std::string keyFile = directory_ + "/signing.key";
  {
    // The inner block closes the stream, so the key is in the file before the process that reads
    // it is started.
    std::ofstream file(keyFile);
    file << signingKey_ << "\n";
    if (!file) throw std::runtime_error("cannot write the signing key");
  }

  // Port 0 lets the system pick a free port, so backends can run side by side. The lifeline is
  // descriptor 0 because the pipe's read end becomes the child's standard input below.
  std::vector<std::string> arguments = {MORVANE_BACKEND_EXECUTABLE, "--port", "0", "--signing-key-file", keyFile,
                                        "--tls-cert", certificate_.certificateFile, "--tls-key",
                                        certificate_.keyFile, "--lifeline-fd", "0"};
  for (const SeedUser& user : options.seedUsers) {
    arguments.push_back("--seed-user");
    arguments.push_back(user.email + ":" + user.password);
  }
  // argv points into the strings of arguments, so that vector must be complete by now and stay
  // unchanged until the spawn.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // Close-on-exec: no other program the test starts keeps either pipe open.
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("cannot create a pipe");
  int lifeline[2];
  if (::pipe2(lifeline, O_CLOEXEC) != 0) {
    ::close(output[0]);
    ::close(output[1]);
    throw std::runtime_error("cannot create a pipe");
  }
  // Stored before anything else can fail, so that stop() closes it on every path from here.
  lifeline_ = lifeline[1];
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made by dup2 do not inherit close-on-exec, so the child keeps just its standard
  // input and output. The original ends close at exec, including the lifeline's write end; if the
  // child held that one, it would never see its own lifeline end.
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, lifeline[0], STDIN_FILENO);
  // posix_spawn returns the error number itself, and 0 on success. The child gets the test's
  // environment.
  const int spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  // The parent then lets go of the child's ends. If it kept the output's write end, a backend that
  // died early would not show up as end of file, and readFirstLine() would wait out its full time.
  posix_spawn_file_actions_destroy(&actions);
  ::close(output[1]);
  ::close(lifeline[0]);
  if (spawned != 0) {
    ::close(output[0]);
    // The value of pid_ is unspecified after a failed spawn; -1 keeps stop() from signalling some
    // other process.
    pid_ = -1;
    throw std::runtime_error("cannot start morvane-backend");
  }

  std::string line;
  try {
    line = readFirstLine(output[0]);
  } catch (...) {
    ::close(output[0]);
    throw;
  }
  ::close(output[0]);
  // rfind with position 0 tests for a prefix.
  if (line.rfind(kListening, 0) != 0) throw std::runtime_error("unexpected first line: " + line);
  baseUrl_ = line.substr(kListening.size());
  const auto portStart = baseUrl_.rfind(':') + 1;
  port_ = std::stoi(baseUrl_.substr(portStart, baseUrl_.find('/', portStart) - portStart));
}

// Each part resets its member once done, so a second call does nothing. The process goes first:
// the folder with its key and certificate is removed only after the wait for it.
void TestbedBackend::stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    // A backend that does not end would hang the test and outlive it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    // WNOHANG gives 0 while the process still runs. Any other result, an error included, ends the
    // loop.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        std::cerr << "morvane-backend did not end within 30 s of SIGTERM; killed\n";
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
  }
  if (lifeline_ >= 0) {
    ::close(lifeline_);
    lifeline_ = -1;
  }
  if (!directory_.empty()) {
    // The error_code overload reports failure without throwing, which matters because this runs in
    // a destructor and in a catch block.
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
    directory_.clear();
  }
}

// Sends one request on a connection of its own and returns the body of a 2xx answer. Both a failed
// transfer and any other status become a std::runtime_error. The body is used for POST only, and
// any method other than GET and DELETE is sent as POST.
std::string TestbedBackend::control(const std::string& method, const std::string& path,
                                    const std::string& body) const {
  httplib::SSLClient client("127.0.0.1", port_);
  // The certificate is self-signed, so it is its own authority: naming it here lets verification
  // succeed.
  client.set_ca_cert_path(certificate_.certificateFile.c_str());
  client.enable_server_certificate_verification(true);
  client.set_tcp_nodelay(true);
  httplib::Result result = method == "GET"      ? client.Get(path.c_str())
                           : method == "DELETE" ? client.Delete(path.c_str())
                                                : client.Post(path.c_str(), body, "application/json");
  if (!result) throw std::runtime_error("testbed control " + path + " failed: " + httplib::to_string(result.error()));
  if (result->status < 200 || result->status > 299) {
    throw std::runtime_error("testbed control " + path + " answered " + std::to_string(result->status) + ": " +
                             result->body);
  }
  return result->body;
}

void TestbedBackend::addFault(const FaultRule& fault) { control("POST", "/testbed/faults", fault.toJson().dump()); }

void TestbedBackend::clearFaults() { control("DELETE", "/testbed/faults"); }

void TestbedBackend::holdNextAnswer(const std::string& method, const std::string& path) {
  control("POST", "/testbed/holds", nlohmann::json{{"method", method}, {"path", path}}.dump());
}

int TestbedBackend::heldAnswerCount() const {
  return nlohmann::json::parse(control("GET", "/testbed/holds")).at("held").get<int>();
}

void TestbedBackend::releaseHeldAnswers() { control("POST", "/testbed/holds/release"); }

void TestbedBackend::setFeatureFlags(const nlohmann::ordered_json& flags) {
  control("POST", "/testbed/features", flags.dump());
}

std::vector<RecordedRequest> TestbedBackend::requests() const {
  std::vector<RecordedRequest> requests;
  for (const auto& entry : nlohmann::json::parse(control("GET", "/testbed/requests"))) {
    requests.push_back(RecordedRequest::fromJson(entry));
  }
  return requests;
}

std::vector<RecordedRequest> TestbedBackend::requestsTo(const std::string& method, const std::string& path) const {
  std::vector<RecordedRequest> matching;
  // The list returned by requests() lives until the loop ends, so its entries can be moved out.
  for (RecordedRequest& request : requests()) {
    if (request.method == method && request.path == path) matching.push_back(std::move(request));
  }
  return matching;
}

void TestbedBackend::clearRequests() { control("DELETE", "/testbed/requests"); }

TokenPair TestbedBackend::mintTokens(const std::string& email, std::optional<std::chrono::seconds> expiresIn) {
  nlohmann::json body = {{"email", email}};
  // Left out when not given, and the backend then applies its current lifetime. A negative count
  // is passed on as it is: -1 yields a token that has already expired.
  if (expiresIn) body["expiresInSeconds"] = expiresIn->count();
  const auto answer = nlohmann::json::parse(control("POST", "/testbed/tokens", body.dump()));
  return {answer.at("accessToken").get<std::string>(), answer.at("refreshToken").get<std::string>()};
}

void TestbedBackend::setAccessTokenLifetime(std::chrono::seconds lifetime) {
  control("POST", "/testbed/access-token-lifetime", nlohmann::json{{"seconds", lifetime.count()}}.dump());
}

void TestbedBackend::markEmailVerified(const std::string& email) {
  control("POST", "/testbed/verified-emails", nlohmann::json{{"email", email}}.dump());
}

std::vector<ConsentRecord> TestbedBackend::consentsOf(const std::string& email) const {
  std::vector<ConsentRecord> records;
  // Encoded because an address may hold characters with a meaning in a query: a plain "+" would be
  // read as a space, while "%2B" stays a plus.
  const std::string path = "/testbed/consents?email=" + httplib::detail::encode_query_param(email);
  for (const auto& entry : nlohmann::json::parse(control("GET", path))) {
    records.push_back(ConsentRecord::fromJson(entry));
  }
  return records;
}

void TestbedBackend::refuseConsents(const std::string& consentType, int times) {
  control("POST", "/testbed/consents/refusals", nlohmann::json{{"consentType", consentType}, {"times", times}}.dump());
}

void TestbedBackend::revokeAccessTokens() { control("POST", "/testbed/revoke-access-tokens"); }

void TestbedBackend::setUsedRefreshTokensSignOut(bool signOut) {
  control("POST", "/testbed/used-refresh-tokens", nlohmann::json{{"signOut", signOut}}.dump());
}

int TestbedBackend::sessionCount(const std::string& email) const {
  const std::string path = "/testbed/sessions?email=" + httplib::detail::encode_query_param(email);
  return nlohmann::json::parse(control("GET", path)).at("count").get<int>();
}

void TestbedBackend::setConnectionLimit(int limit) {
  control("POST", "/testbed/connections/limit", nlohmann::json{{"limit", limit}}.dump());
}

std::vector<std::string> TestbedBackend::connectionIds() const {
  return nlohmann::json::parse(control("GET", "/testbed/connections")).get<std::vector<std::string>>();
}

void TestbedBackend::setLocations(const nlohmann::ordered_json& body) {
  control("POST", "/testbed/locations", body.dump());
}

void TestbedBackend::setChatAgents(bool online, int queueDepth) {
  control("POST", "/testbed/chat/agents", nlohmann::json{{"online", online}, {"queueDepth", queueDepth}}.dump());
}

void TestbedBackend::setChatQueue(const std::string& status, int position, const std::string& email) {
  control("POST", "/testbed/chat/queue",
          nlohmann::json{{"email", email}, {"status", status}, {"queuePosition", position}}.dump());
}

void TestbedBackend::addChatReply(const std::string& body, const std::string& senderType, const std::string& email) {
  control("POST", "/testbed/chat/replies",
          nlohmann::json{{"email", email}, {"senderType", senderType}, {"body", body}}.dump());
}

void TestbedBackend::setUpdateSite(const nlohmann::ordered_json& settings) {
  control("POST", "/testbed/update-site", settings.dump());
}

// Reads the same answer as installerRequests(), which picks the other counter from it.
int TestbedBackend::manifestRequests() const {
  return nlohmann::json::parse(control("GET", "/testbed/update-site/requests")).at("manifest").get<int>();
}

int TestbedBackend::installerRequests() const {
  return nlohmann::json::parse(control("GET", "/testbed/update-site/requests")).at("installer").get<int>();
}

void TestbedBackend::setSpeedTestLimits(const nlohmann::json& download, const nlohmann::json& upload) {
  control("POST", "/testbed/speed-test", nlohmann::json{{"download", download}, {"upload", upload}}.dump());
}

TransferCounts TestbedBackend::speedTestCounts() const {
  return TransferCounts::fromJson(nlohmann::json::parse(control("GET", "/testbed/speed-test")));
}

}  // namespace morvane::testbed
