#pragma once

#include "testbed/tunnel_core/core_config.h"

namespace nimbrel {

// Brings the adapter up (at once, late or never, as the test modes say) and
// answers its packets until the core is told to stop: by SIGTERM, SIGINT or
// SIGHUP, or by the end of its standard input when that is a pipe (how a host
// that may not signal a core running as root stops it). The exit code.
int RunCore(const CoreConfig& config);

}  // namespace nimbrel
