#pragma once

#include "toolkit/ui/gallery/shot_registry.h"

namespace toolkit::ui {

// The gallery's own dark and light looks: Material 3 themes in the cyan and
// navy colours of a VPN app, with filled, rounded text fields and tall
// rounded buttons, so the controls are seen as the app will show them.
Look galleryDarkLook();
Look galleryLightLook();

}  // namespace toolkit::ui
