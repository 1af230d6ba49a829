#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <optional>

namespace morvane {

inline constexpr std::chrono::milliseconds kTcpConnectTimeout{3000};

// Whole milliseconds to open a TCP connection to host:port, name resolution
// included, or none when that fails or takes longer than the time-out. The
// connection is closed at once; nothing is sent. Runs on the event loop.
QCoro::Task<std::optional<int>> measureTcpLatency(QString host, int port);

}  // namespace morvane
