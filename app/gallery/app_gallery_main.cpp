/*
 * Starts the screens tool for the app: the fonts are registered, each group of shots adds itself
 * to one registry, and the tool then runs on that registry and supplies the exit code.
 */
#include <QApplication>

#include "app/gallery/account_shots.h"
#include "app/gallery/app_looks.h"
#include "app/gallery/component_shots.h"
#include "app/gallery/home_shots.h"
#include "app/gallery/locations_shots.h"
#include "app/gallery/privacy_shots.h"
#include "app/gallery/speed_test_shots.h"
#include "app/gallery/settings_shots.h"
#include "app/gallery/sign_in_shots.h"
#include "app/gallery/split_tunnel_shots.h"
#include "app/gallery/start_shots.h"
#include "app/gallery/support_shots.h"
#include "app/gallery/theme_shots.h"
#include "app/gallery/tv_shots.h"
#include "app/gallery/update_shots.h"
#include "app/gallery/visuals_shots.h"
#include "toolkit/ui/gallery/screens_tool.h"
#include "toolkit/ui/theme/bundled_fonts.h"

// The app's shots for the screens tool, in the app's own themes.
int main(int argc, char** argv) {
  // Must come first, since Qt needs an application object before fonts are loaded or widgets are
  // made.
  QApplication application(argc, argv);
  toolkit::ui::registerBundledFonts();
  toolkit::ui::ShotRegistry registry;
  morvane::registerAppLooks(registry);
  morvane::registerThemeShots(registry);
  morvane::registerStartShots(registry);
  morvane::registerSignInShots(registry);
  morvane::registerComponentShots(registry);
  morvane::registerVisualsShots(registry);
  morvane::registerLocationsShots(registry);
  morvane::registerHomeShots(registry);
  morvane::registerSettingsShots(registry);
  morvane::registerAccountShots(registry);
  morvane::registerSplitTunnelShots(registry);
  morvane::registerPrivacyShots(registry);
  morvane::registerTvShots(registry);
  morvane::registerSupportShots(registry);
  morvane::registerUpdateShots(registry);
  morvane::registerSpeedTestShots(registry);
  // The tool sees only what was registered above, so a new group has to be added before this call.
  return toolkit::ui::runScreensTool(registry);
}
