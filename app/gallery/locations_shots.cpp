/*
 * Builds the location chooser's pictures from one fixed set of sample locations. A shot makes a
 * ServerListState, chooser() wraps it in a server list bloc that has nothing to load from, and the
 * shot then adjusts the finished screen by focusing a tile, typing a search or jumping to a page.
 * The sample state and the still bloc are also offered to other shots.
 */
#include "app/gallery/locations_shots.h"

#include "app/connection/connection_bloc.h"
#include "app/gallery/app_looks.h"
#include "app/gallery/home_shots.h"
#include "app/servers/location_list_page.h"
#include "app/servers/select_location_screen.h"
#include "app/servers/server_list_bloc.h"
#include "app/servers/server_tile.h"
#include "toolkit/ui/controls/page_view.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

// Emits its state inside the constructor, so a screen built on it finds that state from the start.
class ShotServerList final : public ServerListBloc {
 public:
  explicit ShotServerList(ServerListState state) : ServerListBloc(nullptr) { emitState(std::move(state)); }
};

// The id doubles as the display name. A missing city stays nullopt and is not turned into an empty
// string.
ServerLocation location(const char* id, const char* country, const char* countryName, std::optional<QString> city,
                        int connections, bool probed) {
  ServerLocation made;
  made.id = QString::fromLatin1(id);
  made.name = made.id;
  made.country = QString::fromLatin1(country);
  made.countryName = QString::fromUtf8(countryName);
  made.city = std::move(city);
  made.currentConnections = connections;
  // Turns "de-fra-1" into "de-fra-1.example.net"; without `probed` the hostname keeps its default.
  if (probed) made.hostname = made.id + QStringLiteral(".example.net");
  return made;
}

}  // namespace

// The latencies cover three cases: a measured number, an entry without a value (Tokyo), and no
// entry at all (Singapore and "xx-any-1"). Keep one of each when changing the samples.
ServerListState loadedLocationsState() {
  ServerListState state;
  state.status = ServerListStatus::loaded;
  state.locations = {
      location("de-fra-1", "DE", "Germany", QStringLiteral("Frankfurt"), 120, true),
      location("nl-ams-1", "NL", "Netherlands", QStringLiteral("Amsterdam"), 260, true),
      location("us-nyc-1", "US", "United States", QStringLiteral("New York"), 410, true),
      location("jp-tyo-1", "JP", "Japan", QStringLiteral("Tokyo"), 75, true),
      location("sg-sin-1", "SG", "Singapore", std::nullopt, 248, true),
      location("xx-any-1", "", "Anywhere", std::nullopt, 30, false),
  };
  // This and the recents pick by position, so reordering the list above changes them: the front is
  // Frankfurt, index 2 is New York. Favourites and latencies go by id and must match the ids
  // above.
  state.bestLocation = state.locations.front();
  state.favouriteIds = {QStringLiteral("nl-ams-1"), QStringLiteral("jp-tyo-1")};
  state.recents = {state.locations[2], state.locations[0]};
  // Singapore's probe is still out.
  state.latencyMs = {{QStringLiteral("de-fra-1"), 23},
                     {QStringLiteral("nl-ams-1"), 138},
                     {QStringLiteral("us-nyc-1"), 262},
                     {QStringLiteral("jp-tyo-1"), std::nullopt}};
  return state;
}

std::shared_ptr<ServerListBloc> stillServerList(ServerListState state) {
  return std::make_shared<ShotServerList>(std::move(state));
}

namespace {

// The language is set before the screen is constructed. The caller receives a plain owning
// pointer.
SelectLocationScreen* chooser(const toolkit::ui::ShotContext& context, ServerListState state) {
  useShotLanguage(context);
  // Never tapped in a picture: no connection behind it.
  return new SelectLocationScreen(stillServerList(std::move(state)), nullptr, shotRouter());
}

// Wraps a builder of the concrete screen type, so the shots can use its members, into the QWidget*
// builder the registry takes.
toolkit::ui::Shot shot(const char* name, std::function<SelectLocationScreen*(const toolkit::ui::ShotContext&)> build) {
  return {QString::fromLatin1(name), kPhoneShot,
          [build = std::move(build)](const toolkit::ui::ShotContext& context) -> QWidget* { return build(context); }};
}

}  // namespace

void registerLocationsShots(toolkit::ui::ShotRegistry& registry) {
  registry.addShot(shot("locations-loading", [](const toolkit::ui::ShotContext& context) {
    ServerListState state;
    state.status = ServerListStatus::loading;
    // Only the recents are filled in; the location list itself stays empty while loading.
    state.recents = loadedLocationsState().recents;
    return chooser(context, std::move(state));
  }));
  registry.addShot(shot("locations-loaded", [](const toolkit::ui::ShotContext& context) {
    SelectLocationScreen* screen = chooser(context, loadedLocationsState());
    // front() needs at least one tile on this page, which the loaded sample locations provide.
    toolkit::ui::showFocusedInShot(screen->page(LocationTab::all).tiles().front());
    return screen;
  }));
  registry.addShot(shot("locations-search-no-match", [](const toolkit::ui::ShotContext& context) {
    SelectLocationScreen* screen = chooser(context, loadedLocationsState());
    // Occurs in no id, country or city of the samples.
    screen->searchField().setText(QStringLiteral("Atlantis"));
    return screen;
  }));
  registry.addShot(shot("locations-favourites", [](const toolkit::ui::ShotContext& context) {
    SelectLocationScreen* screen = chooser(context, loadedLocationsState());
    // Pages are addressed by index: 1 for the favourites here, 2 for the recents below.
    screen->pages().jumpToPage(1);
    return screen;
  }));
  registry.addShot(shot("locations-recents", [](const toolkit::ui::ShotContext& context) {
    SelectLocationScreen* screen = chooser(context, loadedLocationsState());
    screen->pages().jumpToPage(2);
    return screen;
  }));
}

}  // namespace morvane
