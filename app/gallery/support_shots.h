#pragma once

#include "toolkit/ui/gallery/shot_registry.h"

namespace morvane {

// The support chat: "support-loading", "support-empty" (offline),
// "support-conversation" (online; the user's, support's and automated
// messages), "support-queued", "support-offline" and "support-sending".
void registerSupportShots(toolkit::ui::ShotRegistry& registry);

}  // namespace morvane
