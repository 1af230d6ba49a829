#pragma once

#include <memory>

#include "toolkit/ui/platform/platform_settings.h"

namespace toolkit::ui {

// The reader of the platform the program runs on.
std::unique_ptr<PlatformSettings> createSystemPlatformSettings();

}  // namespace toolkit::ui
