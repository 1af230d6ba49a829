/*
 * Runs the backend as a process: parses the options, loads the signing key, binds, announces the
 * address and serves until told to stop. A signal, or the end of the lifeline descriptor turned
 * into one, reaches a single waiting thread, which calls stop() so that listen() returns. Exit
 * status is 0 after a normal stop, 2 for a usage error and 1 for other exceptions derived from
 * std::exception.
 */
#include <cerrno>
#include <csignal>
#include <fstream>
#include <iostream>
#include <iterator>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "testbed/backend/backend_server.h"
#include "testbed/backend/command_line.h"

namespace {

using morvane::testbed::UsageError;

std::string readSigningKey(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read the signing key file " + path);
  std::string key((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
  bool lowerHex = key.size() == 128;
  // Trailing whitespace is already gone, so a final newline is fine; an upper-case 'A' or a space
  // inside the key is refused.
  for (const char c : key) lowerHex = lowerHex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
  if (!lowerHex) throw std::runtime_error("the signing key in " + path + " is not 128 lower-case hexadecimal characters");
  return key;
}

// Stops the server, as SIGTERM does, once `fd` reads its end. Detached: it
// may still wait in read() when the server ends otherwise.
void stopAtEndOf(int fd) {
  std::thread([fd] {
    char byte = 0;
    for (;;) {
      const ssize_t got = ::read(fd, &byte, 1);
      // Bytes that arrive are dropped. An interrupted read is retried; end of file or another
      // error ends the wait.
      if (got == 0 || (got < 0 && errno != EINTR)) break;
    }
    ::kill(::getpid(), SIGTERM);
  }).detach();
}

}  // namespace

int main(int argc, char** argv) {
  // SIGTERM and SIGINT stop the server from a thread of their own.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Must come before any thread starts: threads inherit this mask, and a thread with SIGTERM
  // unblocked could take the signal and end the process before sigwait() sees it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    const auto options = morvane::testbed::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    morvane::testbed::BackendServer server({readSigningKey(options.signingKeyFile), options.tlsCertificateFile,
                                            options.tlsKeyFile, options.seedUsers});
    server.bind(options.port);
    std::cout << "listening " << server.baseUrl() << std::endl;
    if (options.lifelineFd) stopAtEndOf(*options.lifelineFd);

    std::thread stopper([&] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      server.stop();
    });
    server.listen();
    // If listen() ended without a signal, the stopper still sits in sigwait(); this wakes it so
    // that join() can return.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
  } catch (const UsageError& error) {
    std::cerr << "morvane-backend: " << error.what() << "\n" << morvane::testbed::kUsage << "\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "morvane-backend: " << error.what() << "\n";
    return 1;
  }
}
