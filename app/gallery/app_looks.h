#pragma once

#include <QSize>

#include "toolkit/ui/gallery/shot_registry.h"

namespace toolkit::ui {
class Router;
}

namespace morvane {

// The shots' phone screen; the tall one for screens whose content runs on.
inline const QSize kPhoneShot(430, 820);
inline const QSize kTallPhoneShot(430, 900);

// The app's themes as looks of the screens tool: "dark", "light" and "tv".
void registerAppLooks(toolkit::ui::ShotRegistry& registry);

// The router the shots' screens are given: outside it they never count as
// shown, so they stay put.
toolkit::ui::Router& shotRouter();
// One with a page on its stack, for screens drawn as pushed over another:
// their bars show the way back.
toolkit::ui::Router& pushedShotRouter();

// Puts the texts of the shot's language in place before its views are made:
// English left to right, Arabic right to left.
void useShotLanguage(const toolkit::ui::ShotContext& context);

}  // namespace morvane
