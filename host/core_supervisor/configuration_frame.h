#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane::host::supervisor {

// The core's configuration reaches the supervisor over its standard input,
// ahead of anything else there: its length in decimal digits and a line
// feed, then its bytes. No tunnel configuration comes near this length.
inline constexpr std::size_t kMaxConfigurationBytes = std::size_t{4} << 20;

inline std::string FramedConfiguration(std::string_view configuration) {
  return std::to_string(configuration.size()) + "\n" + std::string(configuration);
}

}  // namespace morvane::host::supervisor
