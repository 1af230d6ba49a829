/*
 * Holds the process-wide receiver of system interface requests. The desktop default accepts them
 * and does nothing, so callers need no platform check; setSystemChrome() swaps the receiver, and
 * null brings the default back.
 */
#include "toolkit/plugins/system_chrome.h"

#include "toolkit/plugins/replaceable_instance.h"

namespace toolkit {
namespace {

class DesktopSystemChrome final : public SystemChrome {
 public:
  void setPreferredOrientations(const std::vector<DeviceOrientation>&) override {}
  void setSystemUiOverlayStyle(const SystemUiOverlayStyle&) override {}
};

using SystemChromeInstance = ReplaceableInstance<SystemChrome, DesktopSystemChrome>;

}  // namespace

SystemChrome& systemChrome() { return SystemChromeInstance::get(); }

void setSystemChrome(std::shared_ptr<SystemChrome> chrome) { SystemChromeInstance::replace(std::move(chrome)); }

}  // namespace toolkit
