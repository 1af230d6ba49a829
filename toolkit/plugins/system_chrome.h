/*
 * Declares the orientation and overlay-style requests an app can make, the interface that takes
 * them, and the accessors for its one process-wide instance.
 */
#pragma once

#include <memory>
#include <vector>

namespace toolkit {

enum class DeviceOrientation { PortraitUp, PortraitDown, LandscapeLeft, LandscapeRight };

struct SystemUiOverlayStyle {
  bool transparentStatusBar = false;
  bool lightStatusBarIcons = false;
  bool operator==(const SystemUiOverlayStyle&) const = default;
};

// Requests about the system's own interface; desktop platforms ignore them.
class SystemChrome {
 public:
  virtual ~SystemChrome() = default;
  virtual void setPreferredOrientations(const std::vector<DeviceOrientation>& orientations) = 0;
  virtual void setSystemUiOverlayStyle(const SystemUiOverlayStyle& style) = 0;
};

// The reference lasts only while something owns that object: fetch it again after
// setSystemChrome().
SystemChrome& systemChrome();
void setSystemChrome(std::shared_ptr<SystemChrome> chrome);

}  // namespace toolkit
