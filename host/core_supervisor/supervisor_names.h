#pragma once

namespace morvane::host::supervisor {

// The supervisor's file name, and the one of the core it runs beside it.
inline constexpr char kSupervisorFileName[] = "quorlin-core-supervisor";
inline constexpr char kCoreFileName[] = "nimbrel";

// Its exit code when it could not run the core (as a shell's for a command
// it cannot run); else it ends with the core's.
inline constexpr int kCoreNotStarted = 127;

}  // namespace morvane::host::supervisor
