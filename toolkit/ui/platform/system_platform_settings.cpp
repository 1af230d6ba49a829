/*
 * Builds the Linux reader on the current user's sources and hands its ownership to the caller.
 */
#include "toolkit/ui/platform/system_platform_settings.h"

#include "toolkit/ui/platform/linux_platform_settings.h"

namespace toolkit::ui {

std::unique_ptr<PlatformSettings> createSystemPlatformSettings() {
  return std::make_unique<LinuxPlatformSettings>(LinuxSettingsSources::ofCurrentUser());
}

}  // namespace toolkit::ui
