#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/platform/elevation.h"
#include "host/platform/network.h"
#include "host/window/tray_tip.h"

namespace morvane::bench {

using Clock = std::chrono::steady_clock;

// One thing the host did, and when, on which thread.
struct HostMark {
  enum class Kind {
    // The adapter list was read (the server's interface, each adapter poll).
    AdapterList,
    // An adapter's counters were read (the connect's base, each statistics tick).
    CounterRead,
    // The route table was read (the routes of the adapter are deleted next).
    RouteTable,
    // A program was started with administrator rights.
    ElevatedStart,
    // A tray tip was set (every status, and each statistics tick).
    TrayTip,
  };
  Kind kind;
  Clock::time_point at;
  std::thread::id thread;
  std::u16string tip;
};

// What the host did, in order, as the parts below note it.
class HostTimeline {
 public:
  void Add(HostMark::Kind kind, std::u16string tip = {});
  std::vector<HostMark> Marks() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<HostMark> marks_;
};

// The system's network, noting each read of adapters, counters and routes.
class TimingNetwork final : public host::platform::Network {
 public:
  explicit TimingNetwork(HostTimeline& timeline) : timeline_(timeline) {}

  std::vector<host::platform::Adapter> Adapters() override;
  std::optional<std::uint32_t> BestInterface(std::string_view ipv4Address) override;
  std::optional<host::platform::InterfaceRow> ReadInterfaceRow(std::uint64_t luid) override;
  std::optional<std::vector<host::platform::RouteRow>> ForwardTable() override;
  bool DeleteRoute(const host::platform::RouteRow& row) override;
  std::unique_ptr<host::platform::InterfaceNotification> NotifyInterfaceChange(
      host::platform::InterfaceChangeCallback callback, void* context) override;

 private:
  HostTimeline& timeline_;
};

// The system's elevation, noting when each start has returned.
class TimingElevation final : public host::platform::Elevation {
 public:
  explicit TimingElevation(HostTimeline& timeline) : timeline_(timeline) {}

  host::platform::ElevatedStart Start(const std::filesystem::path& program,
                                      const std::vector<std::string>& arguments) override;

 private:
  HostTimeline& timeline_;
};

// A tray icon that notes every tip the host sets, on the thread that sets it.
class TimingTrayTip final : public host::TrayTip {
 public:
  explicit TimingTrayTip(HostTimeline& timeline) : timeline_(timeline) {}

 private:
  void PostTipRefresh() override;
  HostTimeline& timeline_;
};

// When a child process ends, told by a thread of its own that waits on it.
class ExitWatch {
 public:
  // None when the process cannot be watched.
  static std::unique_ptr<ExitWatch> Start(pid_t pid);
  ~ExitWatch();
  ExitWatch(const ExitWatch&) = delete;
  ExitWatch& operator=(const ExitWatch&) = delete;

  // Once the process has ended (waits for it, at most 10 s).
  std::optional<Clock::time_point> EndedAt();

 private:
  explicit ExitWatch(int pidfd);

  int pidfd_;
  std::optional<Clock::time_point> endedAt_;
  std::thread thread_;
};

}  // namespace morvane::bench
