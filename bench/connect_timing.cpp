// Times a user's connect and disconnect end to end: the app's connection
// state machine signed in to the testbed backend, the real VPN plug-in and
// the stand-in core, all in this process's own network namespace. Run by
// hand through scripts/bench-connect, which starts it as root in a fresh
// namespace; it refuses the machine's own.
//
// Prints, over the runs, the medians of ConnectRequested -> VpnConnected and
// DisconnectRequested -> VpnDisconnected split into the host's fixed waits
// and the rest, and the process's peak memory.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/host_timeline.h"
#include "host/platform/testing/ip_command.h"
#include "host/vpn_plugin/testing/tunnel_checks.h"
#include "host/vpn_plugin/tests/app_and_host.h"
#include "host/vpn_plugin/tests/scratch_home.h"
#include "host/window/tray_status.h"
#include "toolkit/engine/toolkit_application.h"
#include "toolkit/testing/process_events.h"

namespace morvane::bench {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;
using Kind = HostMark::Kind;

// All fields are milliseconds. launchCheck and adapterPolling lie end to end inside connect, and
// untilCoreEnded starts where beforeHostDisconnect stops. beforeHostConnect also lies inside
// connect, so it is a part of what remains once the two fixed waits are taken off.
struct Run {
  double connect = 0;
  double launchCheck = 0;
  double adapterPolling = 0;
  double beforeHostConnect = 0;
  double disconnect = 0;
  double untilCoreEnded = 0;
  double beforeHostDisconnect = 0;
};

double Between(Clock::time_point from, Clock::time_point to) { return Milliseconds(to - from).count(); }

// Sorts its own copy, so the caller's order stays. An even count averages the two middle values:
// 4, 1, 3, 2 gives 2.5. The list must not be empty, which holds here because Main asks for at
// least one run.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// stat follows the link under /proc to the namespace itself, so two processes in the same
// namespace get the same inode number. None when the path cannot be read.
std::optional<unsigned long> NamespaceOf(const char* path) {
  struct stat info {};
  if (stat(path, &info) != 0) return std::nullopt;
  return info.st_ino;
}

// The peak resident memory of this process, as /proc tells it.
std::string PeakMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The search starts at 6, the length of "VmHWM:", and skips the padding, so "VmHWM:   51200
    // kB" gives "51200 kB".
    if (line.starts_with("VmHWM:")) return line.substr(line.find_first_not_of(" \t", 6));
  }
  return "unknown";
}

// The first mark of `kind` at or after `from`, on `thread` (or, with
// `onThread` false, on any other thread).
std::optional<Clock::time_point> First(const std::vector<HostMark>& marks, Kind kind, Clock::time_point from,
                                       std::thread::id thread, bool onThread = true) {
  // Marks are scanned in the order they were added. For a single thread that is also time order,
  // since a thread stamps a mark just before adding it.
  for (const HostMark& mark : marks) {
    if (mark.kind == kind && mark.at >= from && (mark.thread == thread) == onThread) return mark.at;
  }
  return std::nullopt;
}

// The states' kinds with the moment each was delivered.
struct StateMark {
  std::string kind;
  Clock::time_point at;
};

// Joins two records made on the same steady clock in the same process: the app's states, noted by
// the listener, and the host's marks in the timeline. That is why moments from either side can be
// subtracted from each other.
class Bench {
 public:
  Bench(const std::filesystem::path& core, host::testing::AppAndHost& world, HostTimeline& timeline)
      : core_(core), world_(world), timeline_(timeline) {
    // states_ grows over all runs and is not cleared; WaitForState tells the runs apart by time.
    // subscription_ is declared after states_, so it is destroyed before the list its listener
    // writes to.
    subscription_ = world_.bloc().listen([this](const VpnState& state) {
      states_.push_back({describe(state), Clock::now()});
    });
    // The slot is shared with the posted task, so it still exists if the task runs after this wait
    // has given up. In that case platformThread_ stays the default id, which matches no running
    // thread, and Once fails for want of marks.
    const auto thread = std::make_shared<std::optional<std::thread::id>>();
    world_.host().PlatformThread().PostTask([thread] { *thread = std::this_thread::get_id(); });
    world_.eventually([&] { return thread->has_value(); });
    platformThread_ = thread->value_or(std::thread::id());
  }

  // One connect, a while connected, one disconnect; none when a step failed.
  std::optional<Run> Once(std::chrono::milliseconds connectedFor) {
    Run run;
    timeline_.Clear();
    const Clock::time_point connectAsked = Clock::now();
    world_.bloc().add(ConnectRequested{});
    const std::optional<Clock::time_point> connected = WaitForState("VpnConnected", connectAsked);
    if (!connected) return std::nullopt;
    std::vector<HostMark> marks = timeline_.Marks();
    // The first tray tip on the platform thread after the request is taken as the start of the
    // host's own sequence.
    const auto hostConnecting = First(marks, Kind::TrayTip, connectAsked, platformThread_);
    const auto started = First(marks, Kind::ElevatedStart, connectAsked, platformThread_);
    // Searched from the elevated start and not from the request, because the adapter list is also
    // read earlier, for the server's interface. Taking that read would put the first poll before
    // the launch.
    const auto firstPoll = started ? First(marks, Kind::AdapterList, *started, platformThread_) : std::nullopt;
    const auto baseRead = started ? First(marks, Kind::CounterRead, *started, platformThread_) : std::nullopt;
    if (!hostConnecting || !firstPoll || !baseRead) return Fail("the host's connect left no trace");
    run.connect = Between(connectAsked, *connected);
    run.beforeHostConnect = Between(connectAsked, *hostConnecting);
    // With the start returning at 400 ms, the first adapter list at 1900 and the first counter
    // read at 2400, launchCheck is 1500 and adapterPolling 500, two steps of 250.
    run.launchCheck = Between(*started, *firstPoll);
    run.adapterPolling = Between(*firstPoll, *baseRead);

    const std::vector<pid_t> cores = host::testing::CoreChildren(core_);
    if (cores.size() != 1) return Fail("not one core running while connected");
    // The watch has to be running before the disconnect is asked for, as the core may be gone by
    // the time the app reports VpnDisconnected.
    const std::unique_ptr<ExitWatch> coreExit = ExitWatch::Start(cores.front());
    if (!coreExit) return Fail("cannot watch the core");
    toolkit::processEventsFor(connectedFor);

    const Clock::time_point disconnectAsked = Clock::now();
    world_.bloc().add(DisconnectRequested{});
    const std::optional<Clock::time_point> disconnected = WaitForState("VpnDisconnected", disconnectAsked);
    if (!disconnected) return std::nullopt;
    // Blocks until the watching thread is done. Its 10 s count from Start, so the connected time
    // and the disconnect must fit in them together; otherwise this is empty and the run fails.
    const std::optional<Clock::time_point> coreEnded = coreExit->EndedAt();
    // The earlier marks were a copy taken while connecting, so the disconnect's marks need a fresh
    // one.
    marks = timeline_.Marks();
    const auto hostDisconnecting = First(marks, Kind::TrayTip, disconnectAsked, platformThread_);
    if (!hostDisconnecting || !coreEnded) return Fail("the host's disconnect left no trace");
    run.disconnect = Between(disconnectAsked, *disconnected);
    run.beforeHostDisconnect = Between(disconnectAsked, *hostDisconnecting);
    run.untilCoreEnded = Between(*hostDisconnecting, *coreEnded);
    // A leftover core would make the next run find two and spoil its timing, so a run that does
    // not end clean counts as failed although its figures are complete.
    if (!world_.settle() || !host::testing::CoreChildren(core_).empty()) return Fail("something of the tunnel stayed");
    return run;
  }

 private:
  // Returns the moment the state was delivered, not the moment the wait noticed it, so the waiting
  // adds nothing to the result. `since` keeps a state of the same kind from an earlier run from
  // matching.
  std::optional<Clock::time_point> WaitForState(const std::string& kind, Clock::time_point since) {
    const auto delivered = [&]() -> std::optional<Clock::time_point> {
      for (const StateMark& state : states_) {
        if (state.at >= since && state.kind == kind) return state.at;
      }
      return std::nullopt;
    };
    if (!world_.eventually([&] { return delivered().has_value(); })) {
      std::fprintf(stderr, "connect_timing: no %s; the bloc is in %s\n", kind.c_str(),
                   describe(world_.bloc().state()).c_str());
      return std::nullopt;
    }
    return delivered();
  }

  static std::optional<Run> Fail(const char* what) {
    std::fprintf(stderr, "connect_timing: %s\n", what);
    return std::nullopt;
  }

  const std::filesystem::path core_;
  // Both references must outlive the Bench; Main declares the world and the timeline before it.
  host::testing::AppAndHost& world_;
  HostTimeline& timeline_;
  std::thread::id platformThread_;
  std::vector<StateMark> states_;
  StateSubscription subscription_;
};

void PrintLine(const char* what, const std::vector<Run>& runs, double Run::*field) {
  std::vector<double> values;
  for (const Run& run : runs) values.push_back(run.*field);
  std::printf("  %-72s %8.1f ms\n", what, Median(values));
}

void Print(const std::vector<Run>& runs) {
  std::printf("medians over %zu runs (each line its own median)\n", runs.size());
  std::printf("ConnectRequested -> VpnConnected\n");
  PrintLine("total", runs, &Run::connect);
  PrintLine("fixed wait: launch check (1500 ms)", runs, &Run::launchCheck);
  PrintLine("fixed wait: adapter polling (250 ms steps)", runs, &Run::adapterPolling);
  // The waits are subtracted run by run and the median taken afterwards: 2600 ms with waits of
  // 1500 and 500 leaves 600. The printed parts therefore need not add up to the printed total.
  // `runs` keeps the full figures for the last line.
  std::vector<Run> rest = runs;
  for (Run& run : rest) run.connect -= run.launchCheck + run.adapterPolling;
  PrintLine("the rest", rest, &Run::connect);
  PrintLine("  of it before the host's sequence (prepare, POST /connections/connect)", runs,
            &Run::beforeHostConnect);
  std::printf("DisconnectRequested -> VpnDisconnected\n");
  PrintLine("total", runs, &Run::disconnect);
  PrintLine("statistics, probe and core stopped (until the core ended)", runs, &Run::untilCoreEnded);
  for (Run& run : rest) run.disconnect -= run.untilCoreEnded;
  PrintLine("the rest", rest, &Run::disconnect);
  PrintLine("  of it before the host's sequence (DELETE /connections/<id>)", runs, &Run::beforeHostDisconnect);
  std::printf("runs (connect / disconnect, ms):");
  for (const Run& run : runs) std::printf(" %.0f/%.0f", run.connect, run.disconnect);
  std::printf("\npeak memory of the process running app and host (VmHWM): %s\n", PeakMemory().c_str());
}

// Exits with 2 when the surroundings do not fit, 1 when a run failed and 0 once the medians are
// printed.
int Main(int argc, char** argv) {
  int runCount = 10;
  std::filesystem::path core = MORVANE_NIMBREL_PATH;
  // Options are read in pairs, so a last option without its value is ignored. A run count that is
  // not a number reads as 0 and becomes 1.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--runs") runCount = std::max(1, std::atoi(argv[i + 1]));
    if (option == "--core") core = argv[i + 1];
  }
  const std::optional<unsigned long> own = NamespaceOf("/proc/self/ns/net");
  // Being in the same namespace as process 1 means being in the machine's own, where the tunnel's
  // routes would affect real traffic.
  if (geteuid() != 0 || !own || own == NamespaceOf("/proc/1/ns/net")) {
    std::fprintf(stderr, "connect_timing: run as root in a network namespace of its own (scripts/bench-connect)\n");
    return 2;
  }
  if (!host::testing::RunIp({"link", "set", "lo", "up"})) {
    std::fprintf(stderr, "connect_timing: cannot bring up the loopback\n");
    return 2;
  }
  // Must be set before the application object is built, since Qt picks its platform plug-in then.
  // A platform chosen by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  host::testing::ScratchHome home;
  toolkit::ToolkitApplication application(argc, argv);
  HostTimeline timeline;
  TimingNetwork network(timeline);
  TimingElevation elevation(timeline);
  TimingTrayTip tray(timeline);
  host::activeTrayIcon = &tray;
  std::vector<Run> runs;
  // The lambda's scope destroys the bench and then the world before the tray pointer is cleared
  // and the tray itself goes.
  const bool completed = [&] {
    host::testing::AppAndHost world({.corePath = core, .elevation = &elevation, .network = &network, .tunDriver = {}});
    Bench bench(core, world, timeline);
    for (int run = 0; run < runCount; ++run) {
      // Connected for 1.0 s to 1.9 s, so the disconnects meet the statistics
      // thread at different points of its second.
      const std::optional<Run> timed = bench.Once(std::chrono::milliseconds(1000 + 100 * (run % 10)));
      // One failed run ends the whole measurement, and no medians over a partial set are printed.
      if (!timed) return false;
      runs.push_back(*timed);
    }
    return true;
  }();
  host::activeTrayIcon = nullptr;
  if (!completed) return 1;
  Print(runs);
  return 0;
}

}  // namespace
}  // namespace morvane::bench

int main(int argc, char** argv) { return morvane::bench::Main(argc, argv); }
