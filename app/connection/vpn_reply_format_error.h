#pragma once

#include <stdexcept>

namespace morvane {

// The host answered with a value of a shape the contract does not allow.
class VpnReplyFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace morvane
