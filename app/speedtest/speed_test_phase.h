#pragma once

namespace morvane {

// The phases of a speed test run, in their order.
enum class SpeedTestPhase { idle, ping, download, upload, done };

}  // namespace morvane
