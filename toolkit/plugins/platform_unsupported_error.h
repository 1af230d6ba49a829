#pragma once

#include <stdexcept>

namespace toolkit {

// A platform facility that this platform does not have.
class PlatformUnsupportedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace toolkit
