/*
 * Names the exit codes by which the core reports how it ended.
 */
#pragma once

namespace nimbrel {

constexpr int kExitStopped = 0;
constexpr int kExitConfigRejected = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoAdapter = 3;

}  // namespace nimbrel
