#include "toolkit/plugins/system_chrome.h"

namespace toolkit {
namespace {

class DesktopSystemChrome final : public SystemChrome {
 public:
  void setPreferredOrientations(const std::vector<DeviceOrientation>&) override {}
  void setSystemUiOverlayStyle(const SystemUiOverlayStyle&) override {}
};

std::shared_ptr<SystemChrome>& current() {
  static std::shared_ptr<SystemChrome> chrome = std::make_shared<DesktopSystemChrome>();
  return chrome;
}

}  // namespace

SystemChrome& systemChrome() { return *current(); }

void setSystemChrome(std::shared_ptr<SystemChrome> chrome) {
  current() = chrome ? std::move(chrome) : std::make_shared<DesktopSystemChrome>();
}

}  // namespace toolkit
