/*
 * Runs the repository against a live testbed backend and a sandboxed preferences store. The
 * fixture writes and reads raw stored values beside the repository, so a test can compare what was
 * saved with what the repository reports. Its helpers wait for each task and unwrap the result.
 * The tests cover the mapping of backend answers, the editing rules of both lists, and the
 * difference between reads, which hide bad data, and writes, which refuse it.
 */
#include "app/servers/server_repository_impl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/servers/server_location_print.h"
#include "app/servers/servers_test_support.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "app/settings/preferences_test_support.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// The id doubles as the name, so location(3) is "loc-3" in both. Fields left out keep the defaults
// of the struct, which the stored text checked below makes visible.
ServerLocation location(int number) {
  const QString id = QStringLiteral("loc-%1").arg(number);
  return ServerLocation{
      .id = id, .name = id, .country = QStringLiteral("DE"), .countryName = QStringLiteral("Germany")};
}

// GoogleTest builds a new fixture for each test, so no stored list or backend fault carries over
// to the next one.
class ServerRepositoryImplTest : public testing::Test {
 protected:
  ServerRepositoryImpl& repository() { return *servers_.repository(); }
  std::shared_ptr<PreferencesStore> store() { return toolkit::waitFor(PreferencesStore::instance()); }

  // Returns void because ASSERT_TRUE needs that; a failed assertion leaves this helper but does
  // not stop the test that called it.
  void store(std::string_view key, PreferenceValue value) {
    ASSERT_TRUE(toolkit::waitFor(writeValue(*store(), key, std::move(value))));
  }
  QStringList stored(std::string_view key) { return store()->getStringList(key).value_or(QStringList()); }

  // The ids in the stored recent list, newest first.
  QStringList storedRecentIds() {
    QStringList ids;
    for (const QString& entry : stored(prefs::kVpnRecents)) {
      ids.append(QString::fromStdString(Json::parse(entry.toStdString()).at("id").get<std::string>()));
    }
    return ids;
  }

  // Saving fails from now on: a file stands where the preferences folder belongs.
  void breakSaving() {
    // Opens the store while its folder is still intact.
    store();
    const QString folder = QFileInfo(preferencesFilePath()).absolutePath();
    // The folder has to go first, or no file could be written at its path.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(writeFileBytes(folder, "not a folder"));
  }

  ApiResult<> addRecent(const ServerLocation& recent) { return toolkit::waitFor(repository().addRecent(recent)); }
  ApiResult<> toggle(const QString& id) { return toolkit::waitFor(repository().saveFavouriteToggle(id)); }
  std::vector<ServerLocation> readRecents() {
    return toolkit::waitFor(repository().readRecents())
        .fold(
            [](const AppFailure&) -> std::vector<ServerLocation> {
              // Marks the test as failed, so a failure result cannot pass for the empty list that
              // some tests expect.
              ADD_FAILURE() << "readRecents failed";
              return {};
            },
            [](const std::vector<ServerLocation>& recents) { return recents; });
  }
  QStringList readFavourites() {
    return toolkit::waitFor(repository().readFavourites())
        .fold(
            [](const AppFailure&) -> QStringList {
              ADD_FAILURE() << "readFavourites failed";
              return {};
            },
            [](const QStringList& ids) { return ids; });
  }

  ServersBackend servers_;
};

const ApiResult<> kStored = SuccessResult<void>{};
const ApiResult<> kStorageFailed = FailureResult{StorageFailure()};

TEST_F(ServerRepositoryImplTest, TheBackendsCallsBecomeResults) {
  servers_.backend().setLocations(Json::array({locationJson("a", "Austria"), locationJson("b", "Belgium")}));
  const auto locations = toolkit::waitFor(repository().fetchLocations());
  ASSERT_TRUE(locations.isSuccess());
  const auto best = toolkit::waitFor(repository().fetchBestLocation());
  EXPECT_EQ(best, (ApiResult<ServerLocationModel>(SuccessResult<ServerLocationModel>{
                      ServerLocationModel::fromJson(locationJson("a", "Austria"))})));

  servers_.backend().addFault(locationsFault(404));
  EXPECT_EQ(toolkit::waitFor(repository().fetchLocations()),
            (ApiResult<std::vector<ServerLocationModel>>(FailureResult{NotFoundFailure()})));
  servers_.backend().clearFaults();
  // An empty list is a valid answer, but it leaves no best location to give, which surfaces as
  // UnknownFailure.
  servers_.backend().setLocations(Json::array());
  EXPECT_EQ(toolkit::waitFor(repository().fetchBestLocation()),
            (ApiResult<ServerLocationModel>(FailureResult{UnknownFailure()})));
}

TEST_F(ServerRepositoryImplTest, FavouritesReadAsStoredAndAsNoneWhenAbsentOrOfAnotherType) {
  EXPECT_TRUE(readFavourites().isEmpty());
  store(prefs::kVpnFavorites, QStringList{"b", "a"});
  EXPECT_EQ(readFavourites(), (QStringList{"b", "a"}));
  // A lone string is not taken as a list of one.
  store(prefs::kVpnFavorites, QStringLiteral("a"));
  EXPECT_TRUE(readFavourites().isEmpty());
}

TEST_F(ServerRepositoryImplTest, AFavouriteToggledTwiceLeavesTheStoredListAsItWas) {
  store(prefs::kVpnFavorites, QStringList{"x", "y"});
  EXPECT_EQ(toggle("n"), kStored);
  EXPECT_EQ(stored(prefs::kVpnFavorites), (QStringList{"x", "y", "n"}));
  EXPECT_EQ(toggle("n"), kStored);
  EXPECT_EQ(stored(prefs::kVpnFavorites), (QStringList{"x", "y"}));

  // Toggling a present id twice does not restore its place: [x, y] becomes [y] and then [y, x],
  // because adding appends. Only an absent id, or one at the end, comes back to the same list.
  EXPECT_EQ(toggle("x"), kStored);
  EXPECT_EQ(stored(prefs::kVpnFavorites), (QStringList{"y"}));
  EXPECT_EQ(toggle("x"), kStored);
  EXPECT_EQ(stored(prefs::kVpnFavorites), (QStringList{"y", "x"}));
}

TEST_F(ServerRepositoryImplTest, TogglingRemovesOnlyTheFirstOccurrence) {
  store(prefs::kVpnFavorites, QStringList{"a", "b", "a"});
  EXPECT_EQ(toggle("a"), kStored);
  EXPECT_EQ(stored(prefs::kVpnFavorites), (QStringList{"b", "a"}));
}

TEST_F(ServerRepositoryImplTest, RecentsAreStoredNewestFirstAsTheirJsonText) {
  ServerLocation chosen = location(1);
  chosen.city = QStringLiteral("Berlin");
  chosen.hostname = QStringLiteral("de1.example.net");
  // The hostname and a port other than 443 are set so that their loss in storage can be seen
  // below.
  chosen.port = 8443;
  EXPECT_EQ(addRecent(chosen), kStored);
  EXPECT_EQ(addRecent(location(2)), kStored);

  const QStringList entries = stored(prefs::kVpnRecents);
  ASSERT_EQ(entries.size(), 2);
  // Index 1 is the location added first, since the second was put in front of it. Comparing whole
  // text works because ordered_json keeps the keys in insertion order.
  EXPECT_EQ(entries[1].toStdString(),
            R"({"id":"loc-1","name":"loc-1","country":"DE","countryName":"Germany","city":"Berlin",)"
            R"("protocol":"vless_reality","finalScore":80.0,"currentConnections":0,"maxConnections":500,)"
            R"("isFeatured":false,"tags":null})");

  const auto recents = readRecents();
  ASSERT_EQ(recents.size(), 2u);
  EXPECT_EQ(recents[0], location(2));
  // Equal although the hostname and port were lost, so the comparison of locations does not cover
  // those two; they are checked on their own below.
  EXPECT_EQ(recents[1], chosen);
  EXPECT_EQ(recents[1].city, QStringLiteral("Berlin"));
  EXPECT_EQ(recents[1].hostname, std::nullopt);
  EXPECT_EQ(recents[1].port, 443);
}

TEST_F(ServerRepositoryImplTest, TheEleventhRecentDropsTheOldestAndARepeatedOneMovesToTheFront) {
  // The eleventh add makes eleven entries, and loc-1 at the end is cut to get back to ten.
  for (int number = 1; number <= 11; ++number) ASSERT_EQ(addRecent(location(number)), kStored);
  EXPECT_EQ(storedRecentIds(),
            (QStringList{"loc-11", "loc-10", "loc-9", "loc-8", "loc-7", "loc-6", "loc-5", "loc-4", "loc-3", "loc-2"}));

  // Already in the list, so it is taken out of the middle and put in front; the count stays at ten
  // and loc-2 is not dropped.
  ASSERT_EQ(addRecent(location(5)), kStored);
  EXPECT_EQ(storedRecentIds(),
            (QStringList{"loc-5", "loc-11", "loc-10", "loc-9", "loc-8", "loc-7", "loc-6", "loc-4", "loc-3", "loc-2"}));
}

TEST_F(ServerRepositoryImplTest, AnEntryThatFailsToReadEmptiesTheReadListWhileWritesStillWork) {
  // Valid JSON objects, but not locations: no name, or a text for a number.
  const QStringList unreadable[] = {
      {R"({"id":"old","country":"DE"})"},
      {R"({"id":"old","name":"n","country":"DE","maxConnections":"500"})"},
  };
  for (const QStringList& entries : unreadable) {
    // A readable entry stands before the bad one, which shows that a single bad entry empties the
    // whole result.
    store(
        prefs::kVpnRecents,
        QStringList{QString::fromStdString(ServerLocationModel::fromLocation(location(1)).toJson().dump())} + entries);
    EXPECT_TRUE(readRecents().empty()) << entries[0].toStdString();

    EXPECT_EQ(addRecent(location(2)), kStored);
    // Two entries plus the new one. The bad entry has the id "old", which does not match loc-2, so
    // the edit keeps it at the end.
    EXPECT_EQ(stored(prefs::kVpnRecents).size(), 3);
    EXPECT_EQ(stored(prefs::kVpnRecents).last(), entries[0]);
    EXPECT_EQ(ServerLocationModel::fromJson(Json::parse(stored(prefs::kVpnRecents).first().toStdString())),
              location(2));
    // The location just written is hidden too, for as long as the bad entry stays in the list.
    EXPECT_TRUE(readRecents().empty());
  }
}

TEST_F(ServerRepositoryImplTest, AnEntryThatIsNotTheJsonOfAnObjectMakesEveryWriteFail) {
  // The first does not parse at all; the others are valid JSON but an array, a string and a
  // number, which isRecentOf rejects by throwing.
  for (const char* entry : {"not json", "[1,2]", "\"loc-1\"", "42"}) {
    const QStringList before{QString::fromStdString(ServerLocationModel::fromLocation(location(1)).toJson().dump()),
                             QString::fromLatin1(entry)};
    store(prefs::kVpnRecents, before);
    EXPECT_TRUE(readRecents().empty()) << entry;

    const ApiResult<> first = addRecent(location(2));
    EXPECT_EQ(first, kStorageFailed) << entry;
    first.fold([](const AppFailure& failure) { EXPECT_EQ(failure.message(), "Local storage error."); }, [] {});
    // Location 1 matches the first entry, but the search goes on to the bad one and throws there,
    // so a match does not rescue the write.
    EXPECT_EQ(addRecent(location(1)), kStorageFailed) << entry;
    // The throw comes before the save, so even the entry already matched is still stored.
    EXPECT_EQ(stored(prefs::kVpnRecents), before) << entry;
  }
}

TEST_F(ServerRepositoryImplTest, StoredValuesOfAnotherTypeReadAsNoneAndFailWrites) {
  store(prefs::kVpnRecents, QStringLiteral("loc-1"));
  EXPECT_TRUE(readRecents().empty());
  EXPECT_EQ(addRecent(location(1)), kStorageFailed);
  // The same rule for favourites: a value of another type must not be replaced by a new list.
  store(prefs::kVpnFavorites, true);
  EXPECT_EQ(toggle("a"), kStorageFailed);
}

TEST_F(ServerRepositoryImplTest, AFailedSaveIsAStorageFailure) {
  // Has to come before the writes. Whether the store then returns false or throws, the repository
  // gives the same StorageFailure.
  breakSaving();
  EXPECT_EQ(addRecent(location(1)), kStorageFailed);
  EXPECT_EQ(toggle("a"), kStorageFailed);
}

}  // namespace
}  // namespace morvane
