#pragma once

#include <cstdint>
#include <span>

namespace nimbrel {

// Turns a packet read from the adapter around: its source and destination
// addresses change places, so the kernel takes it as the answer from the
// peer it was sent to. The checksums stay right, as they sum both addresses.
// False (the packet untouched) for anything but a whole IPv4 or IPv6 header.
bool TurnAround(std::span<std::uint8_t> packet);

}  // namespace nimbrel
