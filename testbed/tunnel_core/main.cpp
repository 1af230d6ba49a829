// The stand-in tunnel core: `nimbrel run -c <configuration>`.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "testbed/tunnel_core/core_config.h"
#include "testbed/tunnel_core/core_run.h"
#include "testbed/tunnel_core/exit_codes.h"

int main(int argc, char** argv) {
  // Into a pipe, stdout would be fully buffered and the host would see progress lines late; line
  // buffering sends each one at once.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc != 4 || std::string_view(argv[1]) != "run" || std::string_view(argv[2]) != "-c") {
    std::fprintf(stderr, "usage: nimbrel run -c <configuration file>\n");
    return nimbrel::kExitUsage;
  }
  std::ifstream file(argv[3], std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "nimbrel: cannot read %s\n", argv[3]);
    return nimbrel::kExitConfigRejected;
  }
  std::stringstream text;
  // An empty file leaves the text empty, which the parser then refuses as not being JSON.
  text << file.rdbuf();
  std::string error;
  std::optional<nimbrel::CoreConfig> config = nimbrel::ParseCoreConfig(text.str(), error);
  if (!config) {
    std::fprintf(stderr, "nimbrel: configuration rejected: %s\n", error.c_str());
    return nimbrel::kExitConfigRejected;
  }
  // Comes before the exitAtOnce check so that the environment can set or clear that mode too.
  nimbrel::ApplyEnvironment(config->testModes, [](const char* name) { return std::getenv(name); });
  if (config->testModes.exitAtOnce) {
    std::fprintf(stderr, "nimbrel: exiting at once (test mode)\n");
    // Shares the code of a real rejection, so the host sees the same exit status.
    return nimbrel::kExitConfigRejected;
  }
  return nimbrel::RunCore(*config);
}
