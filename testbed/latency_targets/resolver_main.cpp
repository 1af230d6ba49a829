// morvane-resolver ADDRESS [PORT]: accepts and closes TCP connections on
// ADDRESS:PORT (443 unless given) until SIGTERM or SIGINT, standing in for
// the resolver the speed test times.
#include <csignal>
#include <iostream>
#include <string>

#include "testbed/latency_targets/resolver_listener.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: morvane-resolver ADDRESS [PORT]\n";
    return 2;
  }
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  try {
    const int port = argc == 3 ? std::stoi(argv[2]) : morvane::testbed::ResolverListener::kPort;
    morvane::testbed::ResolverListener listener(argv[1], port);
    std::cout << "listening " << argv[1] << ":" << listener.port() << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
  } catch (const std::exception& error) {
    std::cerr << "morvane-resolver: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
