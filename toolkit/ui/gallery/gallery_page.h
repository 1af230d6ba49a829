#pragma once

#include <QWidget>

#include "toolkit/ui/gallery/shot_registry.h"

namespace toolkit::ui {

// The controls gallery: one page with every control of toolkit/ui/controls in
// its states, for the screens tool's pictures and for tests that read the
// page as an assistive tool does.
//
// Each control has its own accessible name; the accessible roles are Qt's.
//   text entries (role EditableText; the obscured one has the passwordEdit
//   state), named by their labels: "Email address", "Full name", "Password",
//   "Recovery email" (described by its error "Enter a valid email"),
//   "Disabled field" (disabled), and by its hint "Search countries or cities"
//   for the search field without a label; the password's toggle: button
//   "Show password"; the search field's button "Clear text"
//   buttons (Button): "Sign in", "Send reset link" (busy), "Disabled button"
//   (disabled), "Focused button", "Forgot password?", "Unavailable"
//   (disabled), "Focused text button", "Settings", "Menu",
//   "Disabled icon button" (disabled), "Focused icon button"
//   switches (CheckBox, checkable): "Switch off", "Switch on" (checked),
//   "Disabled switch off", "Disabled switch on" (checked, disabled),
//   "Focused switch"
//   check boxes (CheckBox): "Unchecked box", "Checked box" (checked),
//   "Disabled box" (disabled), "Disabled checked box" (checked, disabled),
//   "Focused box"
//   progress bars (ProgressBar, with a value): "Progress 30%", "Progress 75%",
//   "Loading" (indeterminate, busy), "Download 60%", "Connecting"
//   (indeterminate, busy)
//   tab bar (PageTabList) "Server lists" with the page tabs "All",
//   "Favorites" (selected), "Recent"; its page view "Server pages"
//   list rows: buttons "Edit Profile", "Language" (described "English"),
//   "Sign Out", "Focused row", "Unavailable row" (disabled); list item
//   "Kill Switch" (described "Block traffic if VPN drops") holding the switch
//   "Kill Switch toggle"
//
// To see the page in a real window (for AT-SPI under Xvfb), run
// `toolkit_ui_gallery --show` (see screens_tool.h), or show a window from
// buildShotWindow() with galleryShot().
QWidget* buildGalleryPage();

// The gallery's shot, "controls".
Shot galleryShot();

// Adds the gallery's looks ("dark", "light") and its shot.
void registerGallery(ShotRegistry& registry);

}  // namespace toolkit::ui
