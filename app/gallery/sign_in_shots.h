#pragma once

#include "toolkit/ui/gallery/shot_registry.h"

namespace morvane {

// The consent screen and the four sign-in screens in their states: "consent",
// "consent-accepted", "login", "login-errors", "login-loading", "register",
// "register-errors", "forgot-password", "forgot-password-loading",
// "forgot-password-sent" and "verify-email".
void registerSignInShots(toolkit::ui::ShotRegistry& registry);

}  // namespace morvane
