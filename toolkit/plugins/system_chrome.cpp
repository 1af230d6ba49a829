#include "toolkit/plugins/system_chrome.h"

#include "toolkit/plugins/replaceable_instance.h"

namespace toolkit {
namespace {

class DesktopSystemChrome final : public SystemChrome {
 public:
  void setPreferredOrientations(const std::vector<DeviceOrientation>&) override {}
  void setSystemUiOverlayStyle(const SystemUiOverlayStyle&) override {}
};

using Instance = ReplaceableInstance<SystemChrome, DesktopSystemChrome>;

}  // namespace

SystemChrome& systemChrome() { return Instance::get(); }

void setSystemChrome(std::shared_ptr<SystemChrome> chrome) { Instance::replace(std::move(chrome)); }

}  // namespace toolkit
