#pragma once

#include <memory>

namespace toolkit {

// The one process-wide implementation of a platform interface: this
// platform's own until a test puts another in its place; null restores it.
template <typename Interface, typename PlatformDefault>
class ReplaceableInstance {
 public:
  static Interface& get() { return *slot(); }
  static void replace(std::shared_ptr<Interface> replacement) {
    slot() = replacement ? std::move(replacement) : std::make_shared<PlatformDefault>();
  }

 private:
  static std::shared_ptr<Interface>& slot() {
    static std::shared_ptr<Interface> instance = std::make_shared<PlatformDefault>();
    return instance;
  }
};

}  // namespace toolkit
