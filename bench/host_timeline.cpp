/*
 * Records when the host touches the system: the network and elevation classes forward to the
 * system's own and add a mark to a shared HostTimeline on the way. A mark carries its thread, so a
 * reader can separate the host's threads, and a mutex guards the list between them. Interface
 * lookup, route deletion and change notifications are forwarded without a mark. ExitWatch stands
 * apart from the timeline and stamps a child's end from a thread of its own.
 */
#include "bench/host_timeline.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace morvane::bench {

void HostTimeline::Add(HostMark::Kind kind, std::u16string tip) {
  // Stamped before the lock is taken, so waiting for another thread does not shift the time.
  const HostMark mark{kind, Clock::now(), std::this_thread::get_id(), std::move(tip)};
  const std::lock_guard lock(mutex_);
  marks_.push_back(std::move(mark));
}

std::vector<HostMark> HostTimeline::Marks() const {
  const std::lock_guard lock(mutex_);
  return marks_;
}

void HostTimeline::Clear() {
  const std::lock_guard lock(mutex_);
  marks_.clear();
}

std::vector<host::platform::Adapter> TimingNetwork::Adapters() {
  auto adapters = host::platform::SystemNetwork().Adapters();
  // Added after the read has returned, while the counter and route marks are added before theirs.
  timeline_.Add(HostMark::Kind::AdapterList);
  return adapters;
}

std::optional<std::uint32_t> TimingNetwork::BestInterface(std::string_view ipv4Address) {
  return host::platform::SystemNetwork().BestInterface(ipv4Address);
}

std::optional<host::platform::InterfaceRow> TimingNetwork::ReadInterfaceRow(std::uint64_t luid) {
  timeline_.Add(HostMark::Kind::CounterRead);
  return host::platform::SystemNetwork().ReadInterfaceRow(luid);
}

std::optional<std::vector<host::platform::RouteRow>> TimingNetwork::ForwardTable() {
  timeline_.Add(HostMark::Kind::RouteTable);
  return host::platform::SystemNetwork().ForwardTable();
}

bool TimingNetwork::DeleteRoute(const host::platform::RouteRow& row) {
  return host::platform::SystemNetwork().DeleteRoute(row);
}

std::unique_ptr<host::platform::InterfaceNotification> TimingNetwork::NotifyInterfaceChange(
    host::platform::InterfaceChangeCallback callback, void* context) {
  return host::platform::SystemNetwork().NotifyInterfaceChange(callback, context);
}

host::platform::ElevatedStart TimingElevation::Start(const std::filesystem::path& program,
                                                     const std::vector<std::string>& arguments) {
  host::platform::ElevatedStart start = host::platform::SystemElevation().Start(program, arguments);
  timeline_.Add(HostMark::Kind::ElevatedStart);
  return start;
}

void TimingTrayTip::PostTipRefresh() { timeline_.Add(HostMark::Kind::TrayTip, PendingText()); }

std::unique_ptr<ExitWatch> ExitWatch::Start(pid_t pid) {
  // The descriptor stays bound to this very process, even if its number is reused after it ends.
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidfd < 0) return nullptr;
  return std::unique_ptr<ExitWatch>(new ExitWatch(pidfd));
}

ExitWatch::ExitWatch(int pidfd) : pidfd_(pidfd) {
  thread_ = std::thread([this] {
    pollfd watched{pidfd_, POLLIN, 0};
    // A pidfd becomes readable when its process ends. On a timeout endedAt_ stays empty. EndedAt
    // reads it after the join, so it needs no lock.
    if (poll(&watched, 1, 10'000) == 1) endedAt_ = Clock::now();
  });
}

ExitWatch::~ExitWatch() {
  // The thread must be done before the descriptor it polls is closed.
  if (thread_.joinable()) thread_.join();
  close(pidfd_);
}

std::optional<Clock::time_point> ExitWatch::EndedAt() {
  if (thread_.joinable()) thread_.join();
  return endedAt_;
}

}  // namespace morvane::bench
