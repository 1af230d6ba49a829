/*
 * Checks ServerListBloc against a testbed backend and the preferences store, without a window.
 * makeBloc() subscribes to the new object and collects the states it emits in states_, so tests
 * can check the sequence as well as the end result. Coroutines are run to their end with waitFor,
 * or left pending where the state in between matters. Latency probes are either real TCP connects
 * or HeldProbes, which lets a test choose the order in which they end. The search tests need none
 * of this and work on a state built by hand.
 */
#include "app/servers/server_list_bloc.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTest>
#include <map>
#include <memory>
#include <vector>

#include "app/servers/server_location_print.h"
#include "app/servers/servers_test_support.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "app/shell/state/resume_gate.h"
#include "app/shell/state/spawn_detached.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;
using Latencies = std::map<QString, std::optional<int>>;

Json locationWithHost(const std::string& id, const std::string& hostname, int port) {
  Json json = locationJson(id, "Country " + id);
  json["hostname"] = hostname;
  json["port"] = port;
  return json;
}

// The country code is "DE" whatever the country name says. That is what lets the search test show
// that the code is not matched.
ServerLocation location(const QString& id, const QString& countryName = QStringLiteral("Germany"),
                        const QString& name = QStringLiteral("Server"), std::optional<QString> city = std::nullopt) {
  return ServerLocation{
      .id = id, .name = name, .country = QStringLiteral("DE"), .countryName = countryName, .city = std::move(city)};
}

QStringList idsOf(const std::vector<ServerLocation>& locations) {
  QStringList ids;
  for (const auto& each : locations) ids.append(each.id);
  return ids;
}

// A stand-in probe that holds every probe until the test lets it end.
class HeldProbes {
 public:
  // The returned function keeps a pointer to this object, which must therefore outlive the probes.
  // Probes are told apart by host alone, so the locations of a test need different hosts.
  ServerListBloc::LatencyProbe probe() {
    return [this](QString host, int) -> QCoro::Task<std::optional<int>> {
      // References into a std::map stay valid when other entries are added, so this one survives
      // the probes that start during the wait.
      auto& held = held_[host];
      held.gate = std::make_unique<ResumeGate>();
      co_await *held.gate;
      co_return held.result;
    };
  }
  // Hosts come sorted, as the map keeps them, not in the order they started. Finished probes stay
  // in the list.
  QStringList started() const {
    QStringList hosts;
    for (const auto& [host, held] : held_) hosts.append(host);
    return hosts;
  }
  // The probe must have started already: at() throws for an unknown host.
  void finish(const QString& host, std::optional<int> result) {
    auto& held = held_.at(host);
    // Set before the gate opens, because opening it resumes the probe right away and the probe
    // then reads the result.
    held.result = result;
    held.gate->open();
  }

 private:
  struct Held {
    std::unique_ptr<ResumeGate> gate;
    std::optional<int> result;
  };
  std::map<QString, Held> held_;
};

class ServerListBlocTest : public testing::Test {
 protected:
  // Without a probe the constructor's default is used, which makes real TCP connects.
  std::shared_ptr<ServerListBloc> makeBloc(ServerListBloc::LatencyProbe probe = nullptr) {
    auto bloc = probe ? std::make_shared<ServerListBloc>(servers_.repository(), std::move(probe))
                      : std::make_shared<ServerListBloc>(servers_.repository());
    // The state at the time of subscribing is not delivered, so states_[0] is the first change. A
    // second call would replace the subscription to the earlier object.
    subscription_ = bloc->listen([this](const ServerListState& state) { states_.push_back(state); });
    return bloc;
  }

  std::shared_ptr<PreferencesStore> store() { return toolkit::waitFor(PreferencesStore::instance()); }
  // A key that was never stored reads as an empty list here.
  QStringList stored(std::string_view key) { return store()->getStringList(key).value_or(QStringList()); }
  void store(std::string_view key, QStringList value) {
    ASSERT_TRUE(toolkit::waitFor(store()->setStringList(key, std::move(value))));
  }

  ServersBackend servers_;
  std::vector<ServerListState> states_;
  // Declared after states_, so the subscription ends before the vector it writes to is destroyed.
  StateSubscription subscription_;
};

TEST_F(ServerListBlocTest, LoadingShowsLoadingThenEveryListAndTheBestLocationAndThenProbes) {
  QTcpServer listener;
  ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
  // Listening for a moment gets a free port from the system; once closed again, a connect to it is
  // refused.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const int closedPort = closed.serverPort();
  closed.close();
  Json noHost = locationJson("none", "Nowhere");
  Json emptyHost = locationJson("empty", "Empty");
  emptyHost["hostname"] = "";
  servers_.backend().setLocations(Json::array({locationWithHost("up", "127.0.0.1", listener.serverPort()),
                                               locationWithHost("down", "127.0.0.1", closedPort), noHost, emptyHost}));
  // "gone" is not among the locations. Favourites are kept by id, so it must still appear in the
  // loaded state.
  store(prefs::kVpnFavorites, {"down", "gone"});
  store(prefs::kVpnRecents,
        {QString::fromStdString(ServerLocationModel::fromLocation(location("r1")).toJson().dump())});

  auto bloc = makeBloc();
  toolkit::waitFor(bloc->loadLocations());

  // Not exactly two, because a quick probe may have added a further state by now.
  ASSERT_GE(states_.size(), 2u);
  EXPECT_EQ(states_[0], ServerListState{}.copyWith({.status = ServerListStatus::loading}));
  const ServerListState& loaded = states_[1];
  EXPECT_EQ(loaded.status, ServerListStatus::loaded);
  EXPECT_EQ(idsOf(loaded.locations), (QStringList{"up", "down", "none", "empty"}));
  EXPECT_EQ(loaded.locations[0].hostname, QStringLiteral("127.0.0.1"));
  EXPECT_EQ(idsOf(loaded.recents), QStringList{"r1"});
  EXPECT_EQ(loaded.favouriteIds, (std::set<QString>{"down", "gone"}));
  ASSERT_TRUE(loaded.bestLocation);
  EXPECT_EQ(loaded.bestLocation->id, "up");
  // The lists reach the state before the first probe result does.
  EXPECT_TRUE(loaded.latencyMs.empty());

  // Two of the four locations can be probed: one has no hostname and one has an empty one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().latencyMs.size() == 2; }, 60'000));
  const Latencies latencies = bloc->state().latencyMs;
  ASSERT_TRUE(latencies.at("up").has_value());
  EXPECT_GE(*latencies.at("up"), 0);
  // The failed probe leaves an entry without a value; at() would throw if there were no entry.
  EXPECT_EQ(latencies.at("down"), std::nullopt);
  EXPECT_FALSE(latencies.contains("none"));
  EXPECT_FALSE(latencies.contains("empty"));
  EXPECT_EQ(bloc->state().status, ServerListStatus::loaded);
}

TEST_F(ServerListBlocTest, TheTwoListRequestsRunAtTheSameTime) {
  servers_.backend().setLocations(Json::array({locationJson("a", "Austria")}));
  // The first request waits for another one to be answered: only a second
  // request already under way can end that wait.
  testbed::FaultRule held;
  held.method = "GET";
  held.path = "/locations";
  held.holdUntilStatus = 200;
  held.holdUntilCount = 1;
  // Just the first request is held. The second is answered with 200, which brings the count to 1
  // and lets the first go.
  held.times = 1;
  servers_.backend().addFault(held);
  auto bloc = makeBloc();
  toolkit::waitFor(bloc->loadLocations());

  const auto requests = servers_.backend().requestsTo("GET", "/locations");
  // One request is for the list and one for the best location.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_NE(requests[0].remotePort, requests[1].remotePort) << "both requests went over one connection, one by one";
  EXPECT_EQ(idsOf(bloc->state().locations), QStringList{"a"});
  ASSERT_TRUE(bloc->state().bestLocation);
  EXPECT_EQ(bloc->state().bestLocation->id, "a");
}

TEST_F(ServerListBlocTest, FailedListsLoadAsEmptyWithoutABestLocation) {
  // Text that does not parse makes reading the recents fail too, beside the backend's error for
  // the locations.
  store(prefs::kVpnRecents, {QStringLiteral("not json")});
  servers_.backend().addFault(locationsFault(500));
  auto bloc = makeBloc();
  toolkit::waitFor(bloc->loadLocations());
  // Comparing the whole state also shows that no recents, best location or latencies were left
  // behind.
  EXPECT_EQ(bloc->state(), ServerListState{}.copyWith({.status = ServerListStatus::loaded}));
}

TEST_F(ServerListBlocTest, AnEmptyListGivesNoBestLocationAndAnEmptyChooser) {
  servers_.backend().setLocations(Json::array());
  auto bloc = makeBloc();
  toolkit::waitFor(bloc->loadLocations());
  // The same state as after a failed load, so the chooser cannot tell the two apart.
  EXPECT_EQ(bloc->state(), ServerListState{}.copyWith({.status = ServerListStatus::loaded}));
  EXPECT_TRUE(ServerListBloc::filteredLocations(bloc->state()).empty());
}

TEST_F(ServerListBlocTest, ProbesRunAtOnceAndEachResultMergesIntoTheLatestState) {
  Json locations = Json::array();
  for (const char* id : {"a", "b", "c", "d", "e"})
    locations.push_back(locationWithHost(id, std::string("host-") + id, 443));
  servers_.backend().setLocations(locations);
  HeldProbes probes;
  auto bloc = makeBloc(probes.probe());
  toolkit::waitFor(bloc->loadLocations());

  // Every probe is under way before any has ended.
  ASSERT_TRUE(QTest::qWaitFor([&] { return probes.started().size() == 5; }, 60'000));
  EXPECT_EQ(probes.started(), (QStringList{"host-a", "host-b", "host-c", "host-d", "host-e"}));
  EXPECT_TRUE(bloc->state().latencyMs.empty());

  // Other changes interleave; every result lands in the state current then.
  states_.clear();
  probes.finish("host-d", 40);
  toolkit::waitFor(bloc->toggleFavourite("a"));
  probes.finish("host-b", std::nullopt);
  bloc->setSearchQuery(QStringLiteral("country"));
  probes.finish("host-e", 7);
  probes.finish("host-a", 120);
  probes.finish("host-c", 3);

  std::vector<Latencies> seen;
  for (const auto& state : states_) seen.push_back(state.latencyMs);
  // Seven rows for the seven steps below the clear. The second repeats the first because the
  // toggle leaves the latencies alone, and the fourth repeats the third because of the query.
  const std::vector<Latencies> expected = {
      {{"d", 40}},
      {{"d", 40}},
      {{"b", std::nullopt}, {"d", 40}},
      {{"b", std::nullopt}, {"d", 40}},
      {{"b", std::nullopt}, {"d", 40}, {"e", 7}},
      {{"a", 120}, {"b", std::nullopt}, {"d", 40}, {"e", 7}},
      {{"a", 120}, {"b", std::nullopt}, {"c", 3}, {"d", 40}, {"e", 7}},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(bloc->state().favouriteIds, std::set<QString>{"a"});
  EXPECT_EQ(bloc->state().searchQuery, "country");
}

TEST_F(ServerListBlocTest, ProbeResultsAfterCloseAreDroppedAndTheHolderGoesWithTheLastOne) {
  servers_.backend().setLocations(
      Json::array({locationWithHost("a", "host-a", 443), locationWithHost("b", "host-b", 443)}));
  HeldProbes probes;
  auto bloc = makeBloc(probes.probe());
  toolkit::waitFor(bloc->loadLocations());
  ASSERT_TRUE(QTest::qWaitFor([&] { return probes.started().size() == 2; }, 60'000));
  probes.finish("host-a", 10);
  ASSERT_EQ(bloc->state().latencyMs, (Latencies{{"a", 10}}));

  // A weak pointer shows when the object goes without keeping it alive itself.
  const std::weak_ptr<ServerListBloc> watch = bloc;
  bloc->close();
  // The test's own reference is gone, but the pending probe for host-b still holds one.
  bloc.reset();
  states_.clear();
  ASSERT_FALSE(watch.expired());
  // The probe resumes within this call, sees that the object is closed, drops its result and lets
  // go of the last reference. That is why both checks can follow without a wait.
  probes.finish("host-b", 20);
  EXPECT_TRUE(states_.empty());
  EXPECT_TRUE(watch.expired());
}

TEST_F(ServerListBlocTest, ChoosingLocationsKeepsTenRecentsNewestFirstWithoutDuplicates) {
  auto bloc = makeBloc();
  // Eleven choices for ten places, so loc-1 must fall out.
  for (int number = 1; number <= 11; ++number) {
    toolkit::waitFor(bloc->selectLocation(location(QStringLiteral("loc-%1").arg(number))));
  }
  const QStringList newestTen{"loc-11", "loc-10", "loc-9", "loc-8", "loc-7",
                              "loc-6",  "loc-5",  "loc-4", "loc-3", "loc-2"};
  EXPECT_EQ(idsOf(bloc->state().recents), newestTen);
  EXPECT_EQ(stored(prefs::kVpnRecents).size(), 10);

  // Already in the list, so it moves to the front and nothing falls out: there are still ten.
  toolkit::waitFor(bloc->selectLocation(location("loc-4")));
  EXPECT_EQ(idsOf(bloc->state().recents),
            (QStringList{"loc-4", "loc-11", "loc-10", "loc-9", "loc-8", "loc-7", "loc-6", "loc-5", "loc-3", "loc-2"}));
  // The store must keep the same order as the state, or the recents would change places at the
  // next opening.
  const auto reread = toolkit::waitFor(servers_.repository()->readRecents());
  reread.fold(
      [](const AppFailure&) { ADD_FAILURE(); },
      [&](const std::vector<ServerLocation>& recents) { EXPECT_EQ(idsOf(recents), idsOf(bloc->state().recents)); });
}

TEST_F(ServerListBlocTest, WithAStoredEntryThatIsNotAnObjectTheRecentsStillChangeInMemoryOnly) {
  // This is valid JSON, but an array where an object is expected.
  const QStringList broken{QStringLiteral("[\"loc-1\"]")};
  store(prefs::kVpnRecents, broken);
  auto bloc = makeBloc();
  toolkit::waitFor(bloc->selectLocation(location("loc-1")));
  toolkit::waitFor(bloc->selectLocation(location("loc-2")));
  EXPECT_EQ(idsOf(bloc->state().recents), (QStringList{"loc-2", "loc-1"}));
  // The stored list stays as it was, while the state above has both choices.
  EXPECT_EQ(stored(prefs::kVpnRecents), broken);
}

TEST_F(ServerListBlocTest, ToggledFavouritesChangeInTheStateAtOnceAndInTheStore) {
  store(prefs::kVpnFavorites, {"x"});
  auto bloc = makeBloc();
  // Not awaited yet: the task starts when it is made and changes the state before it first waits,
  // which the next check relies on.
  auto toggled = bloc->toggleFavourite("y");
  EXPECT_TRUE(ServerListBloc::isFavourite(bloc->state(), "y"));
  toolkit::waitFor(std::move(toggled));
  // "x" survives although the lists were never loaded and the state does not know it: the
  // repository toggles the id in the stored list and does not write the state's set over it.
  EXPECT_EQ(stored(prefs::kVpnFavorites), (QStringList{"x", "y"}));

  toolkit::waitFor(bloc->toggleFavourite("y"));
  EXPECT_FALSE(ServerListBloc::isFavourite(bloc->state(), "y"));
  EXPECT_EQ(stored(prefs::kVpnFavorites), QStringList{"x"});
}

TEST_F(ServerListBlocTest, TheSearchQueryIsKeptAsTyped) {
  auto bloc = makeBloc();
  bloc->setSearchQuery(QStringLiteral(" Ber "));
  EXPECT_EQ(bloc->state().searchQuery, " Ber ");
  // The same text again gives an equal state, which is not emitted, so one state is counted below.
  bloc->setSearchQuery(QStringLiteral(" Ber "));
  EXPECT_EQ(states_.size(), 1u);
}

struct SearchCase {
  QString query;
  QStringList expected;
};

TEST(ServerListSearchTest, MatchesCountryNameNameOrCityIgnoringCaseAndNeverTheCountryCode) {
  ServerListState state;
  state.locations = {location("de-1", "Germany", "Frankfurt 1", QStringLiteral("frankfurt")),
                     location("de-2", "Germany", "Berlin Core"),
                     location("at-1", "Austria", "Vienna 1", QStringLiteral("Wien")),
                     location("no-1", "Norway", "Oslo 1")};
  // "WIEN" is found through the city alone, as the name says Vienna. "o" finds the Core in de-2's
  // name and both names of no-1. The leading space in " germany" is part of the query.
  const SearchCase cases[] = {
      {"", {"de-1", "de-2", "at-1", "no-1"}},
      {"FRANK", {"de-1"}},
      {"germ", {"de-1", "de-2"}},
      {"core", {"de-2"}},
      {"WIEN", {"at-1"}},
      {"de", {}},
      {"o", {"de-2", "no-1"}},
      {" germany", {}},
      {"zz", {}},
  };
  for (const auto& search : cases) {
    state.searchQuery = search.query;
    EXPECT_EQ(idsOf(ServerListBloc::filteredLocations(state)), search.expected) << search.query.toStdString();
  }
}

TEST(ServerListSearchTest, IsFavouriteAsksTheFavouriteIds) {
  ServerListState state;
  // The state has no locations at all, so the answer comes from the ids alone.
  state.favouriteIds = {"a"};
  EXPECT_TRUE(ServerListBloc::isFavourite(state, "a"));
  EXPECT_FALSE(ServerListBloc::isFavourite(state, "b"));
}

}  // namespace
}  // namespace morvane
