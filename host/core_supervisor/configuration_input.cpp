/*
 * Takes one length-prefixed configuration from a descriptor while staying open to a stop request.
 * ReadConfiguration collects bytes until the length line is complete, checks that length, then
 * collects until the body is complete. Both loops get their bytes from ReadMore, which blocks
 * without a time limit until input or a signal arrives.
 */
#include "host/core_supervisor/configuration_input.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>

#include "host/core_supervisor/configuration_frame.h"

namespace morvane::host::supervisor {

namespace {

// Digits enough for kMaxConfigurationBytes.
constexpr std::size_t kMaxLengthDigits = 8;

// False once a stop signal came or nothing more can be read.
bool ReadMore(int input, int stopSignals, std::string& received, std::string& error) {
  while (true) {
    std::array<pollfd, 2> watched{{{stopSignals, POLLIN, 0}, {input, POLLIN, 0}}};
    if (poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      error = "cannot wait for the configuration";
      return false;
    }
    // Looked at before the input, so a stop request wins when both are ready. A SIGCHLD is taken
    // off the descriptor and otherwise ignored.
    if ((watched[0].revents & POLLIN) != 0) {
      signalfd_siginfo info{};
      if (read(stopSignals, &info, sizeof info) == sizeof info && info.ssi_signo != SIGCHLD) {
        error = "asked to stop before the configuration came";
        return false;
      }
    }
    // Any event counts, not just POLLIN: a closed pipe may report only POLLHUP, and the read below
    // then finds the end.
    if (watched[1].revents == 0) continue;
    std::array<char, 64 * 1024> chunk;
    const ssize_t got = read(input, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      error = "the input ended before the whole configuration came";
      return false;
    }
    received.append(chunk.data(), static_cast<std::size_t>(got));
    return true;
  }
}

}  // namespace

std::optional<std::string> ReadConfiguration(int input, int stopSignals, std::string& error) {
  std::string received;
  std::size_t lineEnd;
  while ((lineEnd = received.find('\n')) == std::string::npos) {
    // The largest accepted length, 4194304, has seven digits, so more than eight bytes without a
    // line feed cannot begin a valid frame.
    if (received.size() > kMaxLengthDigits) {
      error = "the configuration's length is missing";
      return std::nullopt;
    }
    if (!ReadMore(input, stopSignals, received, error)) return std::nullopt;
  }
  std::size_t length = 0;
  const char* digits = received.data();
  const auto [end, failure] = std::from_chars(digits, digits + lineEnd, length);
  // from_chars stops at the first character that is no digit, so "12a" parses as 12 and is refused
  // only because end falls short of the line feed.
  if (lineEnd == 0 || failure != std::errc() || end != digits + lineEnd || length > kMaxConfigurationBytes) {
    error = "the configuration's length is not one it takes";
    return std::nullopt;
  }
  received.erase(0, lineEnd + 1);
  while (received.size() < length) {
    if (!ReadMore(input, stopSignals, received, error)) return std::nullopt;
  }
  // Nothing follows the configuration but the end of the input.
  received.resize(length);
  return received;
}

}  // namespace morvane::host::supervisor
