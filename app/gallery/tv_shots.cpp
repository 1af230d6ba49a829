/*
 * Builds the TV pictures: the home screen in each connection state, and the location grid on its
 * tabs. The home shots put a state straight into the cards, while the location shots start the
 * screen from a prepared server list. Each builder ends by marking one element as focused, as a TV
 * screen is steered by focus.
 */
#include "app/gallery/tv_shots.h"

#include "app/auth/auth_bloc.h"
#include "app/components/focusable_card.h"
#include "app/connection/connection_bloc.h"
#include "app/connection/tv/status_card.h"
#include "app/connection/tv/tv_home_screen.h"
#include "app/connection/tv/tv_side_column.h"
#include "app/connection/tv/tv_stats_card.h"
#include "app/gallery/app_looks.h"
#include "app/gallery/home_shots.h"
#include "app/gallery/locations_shots.h"
#include "app/servers/tv/tv_select_location_screen.h"
#include "app/servers/tv/tv_tab_bar.h"

namespace morvane {
namespace {

const QSize kTv(1280, 720);

toolkit::ui::Shot tvHomeShot(const QString& name, VpnState state) {
  return {QStringLiteral("tv-home-") + name, kTv, [state](const toolkit::ui::ShotContext& context) -> QWidget* {
            useShotLanguage(context);
            auto* screen = new TvHomeScreen(std::make_shared<AuthBloc>(nullptr), stillConnection(), shotRouter());
            // The status card and the stats card are told separately, so both calls need the same
            // state or the picture would contradict itself.
            screen->statusCard()->showState(state);
            screen->sideColumn()->stats()->showState(state);
            toolkit::ui::showFocusedInShot(screen->statusCard()->powerCard());
            return screen;
          }};
}

// The chooser on a tab, its first tile (or the tab) marked focused.
toolkit::ui::Shot tvLocationsShot(const QString& name, ServerListState state, int tab) {
  // The tab is an index into the tab bar's pills and isn't checked, so it must name an existing
  // one; the shots below use 0 to 2.
  return {QStringLiteral("tv-locations-") + name, kTv,
          [state, tab](const toolkit::ui::ShotContext& context) -> QWidget* {
            useShotLanguage(context);
            // Never chosen in a picture: no connection behind it.
            auto* screen = new TvSelectLocationScreen(stillServerList(state), nullptr, shotRouter());
            // Tab 0 is taken as the one shown at the start, so only the others are activated. This
            // comes before the tiles are read, so that the focus is chosen from the tab on show.
            if (tab != 0) screen->tabBar()->pills()[tab]->activate();
            if (!screen->tiles().empty()) {
              toolkit::ui::showFocusedInShot(screen->tiles().front());
            } else {
              // With no tiles there is nothing in the grid to focus, and the mark goes to the
              // tab's own pill.
              toolkit::ui::showFocusedInShot(screen->tabBar()->pills()[tab]);
            }
            return screen;
          }};
}

}  // namespace

void registerTvShots(toolkit::ui::ShotRegistry& registry) {
  registry.addShot(tvHomeShot(QStringLiteral("disconnected"), VpnDisconnected{}));
  registry.addShot(tvHomeShot(QStringLiteral("connecting"), VpnConnecting{}));
  registry.addShot(tvHomeShot(QStringLiteral("connected"), connectedAs(QStringLiteral("connected"))));
  registry.addShot(tvHomeShot(QStringLiteral("disconnecting"), VpnDisconnecting{}));
  registry.addShot(tvHomeShot(QStringLiteral("error"), VpnError{QStringLiteral("Tunnel error.")}));

  ServerListState loading;
  loading.status = ServerListStatus::loading;
  registry.addShot(tvLocationsShot(QStringLiteral("loading"), loading, 0));
  registry.addShot(tvLocationsShot(QStringLiteral("loaded"), loadedLocationsState(), 0));
  registry.addShot(tvLocationsShot(QStringLiteral("favourites"), loadedLocationsState(), 1));
  // A copy of the loaded state with only the recents removed, so the locations are still there and
  // just tab 2 has nothing to list.
  ServerListState noRecents = loadedLocationsState();
  noRecents.recents.clear();
  registry.addShot(tvLocationsShot(QStringLiteral("recents-empty"), noRecents, 2));
}

}  // namespace morvane
