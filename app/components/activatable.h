#pragma once

namespace morvane {

// A painted component that a screen reader's press action can run, as a tap
// or Enter would.
class Activatable {
 public:
  virtual ~Activatable() = default;
  virtual bool canActivate() const = 0;
  virtual void activate() = 0;
};

}  // namespace morvane
