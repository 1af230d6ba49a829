#pragma once

#include <string>

namespace morvane::host::supervisor {

// The supervisor's file name, and the one of the core it runs beside it.
inline constexpr char kSupervisorFileName[] = "quorlin-core-supervisor";
inline constexpr char kCoreFileName[] = "nimbrel";

// Where it writes the configuration the core runs on: a folder only root
// can write, unlike anything of the user's who started it.
inline constexpr char kConfigFolder[] = "/run/quorlin-core-supervisor";
// The file there, named after the supervisor's own process.
inline std::string ConfigFileName(long supervisorPid) { return "nimbrel-" + std::to_string(supervisorPid) + ".json"; }

// Its exit code when it could not run the core (as a shell's for a command
// it cannot run); else it ends with the core's.
inline constexpr int kCoreNotStarted = 127;

}  // namespace morvane::host::supervisor
