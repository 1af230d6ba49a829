/*
 * Checks how feature flags are merged, looked up, fetched from the backend and kept as a stored
 * copy. The plain tests feed JSON straight into mergeFeatureFlags and compare the resulting map,
 * order included, with the defaults plus the expected changes. The loading tests run
 * loadFeatureFlags against a testbed backend and a sandboxed preferences store, then look at the
 * flags in memory, the text in the store or the requests the backend saw. The flags, the
 * configuration and the service locator outlive a single test, so the fixtures' destructors reset
 * them. A stored copy, a scripted fault or a changed address has to be in place before the load
 * starts.
 */
#include "app/shell/feature_flags.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/backend/api_client.h"
#include "app/backend/app_config.h"
#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_store.h"
#include "app/shell/service_locator.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;
using Flags = std::vector<std::pair<std::string, bool>>;
using testbed::FaultRule;
using testbed::TestbedBackend;

// Flattens the map into a list of pairs, so that EXPECT_EQ compares the order as well as the names
// and values.
Flags entries(const FeatureFlagMap& flags) { return Flags(flags.begin(), flags.end()); }

// Builds the expected list: a change to a known name overwrites it in place, a new name goes to
// the end. With killSwitch off and zeta on, the result has nine entries, killSwitch still seventh
// and zeta ninth.
Flags defaultsWith(std::vector<std::pair<std::string, bool>> changes) {
  Flags flags = {{"adBlocking", true},       {"privacyDashboard", true},  {"internetHealth", true},
                 {"smartAutoConnect", true}, {"autoConnectOnBoot", true}, {"autoConnectOnNetworkChange", true},
                 {"killSwitch", true},       {"splitTunneling", true}};
  for (auto& [name, value] : changes) {
    auto known = std::find_if(flags.begin(), flags.end(), [&](const auto& flag) { return flag.first == name; });
    if (known != flags.end()) {
      known->second = value;
    } else {
      flags.emplace_back(std::move(name), value);
    }
  }
  return flags;
}

// Scripted answers of GET /settings/features.
FaultRule featuresAnswer(std::optional<int> status, std::optional<Json> body = std::nullopt) {
  FaultRule fault;
  fault.method = "GET";
  fault.path = "/settings/features";
  fault.status = status;
  fault.body = std::move(body);
  return fault;
}

FaultRule malformedFeaturesAnswer() {
  FaultRule fault = featuresAnswer(200);
  fault.malformed = true;
  return fault;
}

FaultRule lateFeaturesAnswer(std::chrono::milliseconds delay) {
  // With neither status nor body scripted, the delay is all that the rule sets besides the request
  // it matches.
  FaultRule fault = featuresAnswer(std::nullopt);
  fault.delay = delay;
  return fault;
}

// The text stored after a load that changes no flag: compact JSON with the keys in the order of
// the defaults. It is compared as text, so a reordering of the defaults breaks the comparison even
// when the values agree.
constexpr const char* kDefaultsText =
    R"({"adBlocking":true,"privacyDashboard":true,"internetHealth":true,"smartAutoConnect":true,)"
    R"("autoConnectOnBoot":true,"autoConnectOnNetworkChange":true,"killSwitch":true,"splitTunneling":true})";

class FeatureFlagsTest : public testing::Test {
 protected:
  // Merged flags outlive the test that merged them; without this reset the next test would not
  // start from the defaults.
  ~FeatureFlagsTest() override { FeatureFlags::resetForTesting(); }
};

TEST_F(FeatureFlagsTest, DefaultsAreTheEightFlagsAllOnInTheirOrder) {
  EXPECT_EQ(entries(defaultFeatureFlags()), defaultsWith({}));
  EXPECT_EQ(entries(FeatureFlags::current()), defaultsWith({}));
}

TEST_F(FeatureFlagsTest, MergeStartsFromTheDefaultsAndWalksTheObjectInItsOrder) {
  // zeta stands before alpha and must stay there, which a map sorted by name would turn round.
  // Json is ordered_json for the same reason: the parsed object has to keep the order of its text.
  mergeFeatureFlags(Json::parse(R"({"zeta": true, "killSwitch": false, "alpha": false})"));
  EXPECT_EQ(entries(FeatureFlags::current()), defaultsWith({{"killSwitch", false}, {"zeta", true}, {"alpha", false}}));

  // This merge starts from the defaults again, not from the previous result, so killSwitch is back
  // on and zeta is gone.
  mergeFeatureFlags(Json::parse(R"({"splitTunneling": false})"));
  EXPECT_EQ(entries(FeatureFlags::current()), defaultsWith({{"splitTunneling", false}}));
  EXPECT_TRUE(isFeatureEnabled("killSwitch"));
  EXPECT_FALSE(isFeatureEnabled("zeta"));
}

TEST_F(FeatureFlagsTest, OnlyTheBooleanTrueSwitchesAFlagOn) {
  // The known flags given here default to on, so a wrong type has to write false; merely skipping
  // it would leave the flag on. The two flags left out stay on, and the unknown beta is still
  // added, as off.
  mergeFeatureFlags(Json::parse(R"({"adBlocking": "true", "privacyDashboard": 1, "internetHealth": null,
      "smartAutoConnect": {"on": true}, "autoConnectOnBoot": [true], "killSwitch": true, "beta": "yes"})"));

  EXPECT_EQ(entries(FeatureFlags::current()),
            defaultsWith({{"adBlocking", false},
                          {"privacyDashboard", false},
                          {"internetHealth", false},
                          {"smartAutoConnect", false},
                          {"autoConnectOnBoot", false},
                          {"beta", false}}));
}

TEST_F(FeatureFlagsTest, AnythingButAnObjectChangesNothing) {
  // Begins with a state that differs from the defaults, so that the loop can tell a merge that
  // does nothing from one that falls back to the defaults.
  mergeFeatureFlags(Json::parse(R"({"killSwitch": false})"));
  // The first text wraps a valid flag object in a list: the merge must not look inside for it.
  for (const char* text : {R"([{"adBlocking": false}])", R"("adBlocking")", "false", "0", "null"}) {
    mergeFeatureFlags(Json::parse(text));
    EXPECT_EQ(entries(FeatureFlags::current()), defaultsWith({{"killSwitch", false}})) << text;
  }
}

TEST_F(FeatureFlagsTest, UnknownNamesAreOffUnlessTheBackendNamedThem) {
  EXPECT_FALSE(isFeatureEnabled("teleport"));
  EXPECT_FALSE(isFeatureEnabled(""));
  // Being named in the merged object is enough to make a name known; one that is in neither the
  // object nor the defaults stays off.
  mergeFeatureFlags(Json::parse(R"({"teleport": true})"));
  EXPECT_TRUE(isFeatureEnabled("teleport"));
  EXPECT_FALSE(isFeatureEnabled("warpDrive"));
}

TEST_F(FeatureFlagsTest, SmartAutoConnectFollowsItsFlag) {
  EXPECT_TRUE(isSmartAutoConnectEnabled());
  mergeFeatureFlags(Json::parse(R"({"smartAutoConnect": false})"));
  EXPECT_FALSE(isSmartAutoConnectEnabled());
  EXPECT_TRUE(isFeatureEnabled("autoConnectOnNetworkChange"));
}

// loadFeatureFlags against a running testbed backend over HTTPS, with the
// process's preferences store in a sandbox.
class LoadFeatureFlagsTest : public testing::Test {
 protected:
  // Both services are made at their first look-up, not here. Their recipes capture the fixture, so
  // the locator has to be emptied before the fixture's members are gone.
  LoadFeatureFlagsTest() {
    useTestbedConfig(backend_);
    serviceLocator().reset();
    serviceLocator().registerLazySingleton<TokenStore>([this] {
      auto storage = std::make_unique<MemorySecureStorage>();
      secureStorage_ = storage.get();
      return std::make_shared<TokenStore>(std::move(storage));
    });
    serviceLocator().registerLazySingleton<ApiClient>([this] {
      // The client refers to the store: it keeps the store alive as long as it lives.
      auto tokens = serviceLocator().get<TokenStore>();
      // The deleter holds its own shared pointer to the store, which is released only after the
      // client has been deleted.
      return std::shared_ptr<ApiClient>(new ApiClient(*tokens, timeouts_), [tokens](ApiClient* client) { delete client; });
    });
  }

  // A destructor's body runs before the members are destroyed, so the locator lets go of its
  // services while the backend, the sandbox and the timeouts still exist.
  ~LoadFeatureFlagsTest() override {
    serviceLocator().reset();
    AppConfig::resetForTesting();
    FeatureFlags::resetForTesting();
  }

  // A copy stored by an earlier run of the app: in the file, not yet loaded.
  void storeCopy(const QString& text) {
    auto store = toolkit::waitFor(PreferencesStore::instance());
    ASSERT_TRUE(toolkit::waitFor(store->setString(prefs::kFeatureFlags, text)));
    // Drops the loaded instance, so that the load under test has to open the store anew and find
    // the copy in the file.
    PreferencesStore::resetInstanceForTesting();
  }

  // What the preferences file holds now, read afresh.
  std::optional<QString> storedCopy() {
    // An instance that is already loaded could show a value that never reached the file.
    PreferencesStore::resetInstanceForTesting();
    auto store = toolkit::waitFor(PreferencesStore::instance());
    return store->getString(prefs::kFeatureFlags);
  }

  // Lets the system pick a free port and closes the listener again, so that a connection there
  // finds nobody listening. The configuration is then replaced by one that differs from the
  // testbed's only in its base URL. Call it before the load.
  void pointAtNothing() {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    AppConfigValues values = testbedAppConfig(backend_);
    values.apiBaseUrl = QStringLiteral("https://127.0.0.1:%1/api/v1").arg(port);
    AppConfig::resetForTesting();
    AppConfig::set(values);
  }

  PreferencesSandbox preferences_;
  TestbedBackend backend_;
  // Read when the locator makes the client, so a test that needs other timeouts sets them before
  // the load.
  ApiClientTimeouts timeouts_;
  MemorySecureStorage* secureStorage_ = nullptr;
};

TEST_F(LoadFeatureFlagsTest, KillSwitchOffLeavesSevenOnAndStoresAllEightInOrder) {
  // Only one flag is set on the backend, yet the stored text must hold all eight: what is saved is
  // the merged map.
  backend_.setFeatureFlags(Json{{"killSwitch", false}});

  toolkit::waitFor(loadFeatureFlags());

  EXPECT_EQ(entries(FeatureFlags::current()), defaultsWith({{"killSwitch", false}}));
  EXPECT_FALSE(isFeatureEnabled("killSwitch"));
  EXPECT_EQ(storedCopy(),
            QStringLiteral(R"({"adBlocking":true,"privacyDashboard":true,"internetHealth":true,)"
                           R"("smartAutoConnect":true,"autoConnectOnBoot":true,"autoConnectOnNetworkChange":true,)"
                           R"("killSwitch":false,"splitTunneling":true})"));
}

TEST_F(LoadFeatureFlagsTest, UnknownFlagsAreKeptInMemoryAndInTheStoredCopyInTheBackendsOrder) {
  // adBlocking is a known flag and keeps its first place although it is named second here. zeta
  // and betaRadar follow the eight in the order given, which is not the alphabetical one.
  backend_.setFeatureFlags(Json{{"zeta", true}, {"adBlocking", false}, {"betaRadar", false}});

  toolkit::waitFor(loadFeatureFlags());

  EXPECT_TRUE(isFeatureEnabled("zeta"));
  EXPECT_FALSE(isFeatureEnabled("betaRadar"));
  EXPECT_FALSE(isFeatureEnabled("adBlocking"));
  EXPECT_EQ(entries(FeatureFlags::current()),
            defaultsWith({{"adBlocking", false}, {"zeta", true}, {"betaRadar", false}}));
  EXPECT_EQ(storedCopy(),
            QStringLiteral(R"({"adBlocking":false,"privacyDashboard":true,"internetHealth":true,)"
                           R"("smartAutoConnect":true,"autoConnectOnBoot":true,"autoConnectOnNetworkChange":true,)"
                           R"("killSwitch":true,"splitTunneling":true,"zeta":true,"betaRadar":false})"));
}

TEST_F(LoadFeatureFlagsTest, TextTrueAndNumbersFromTheBackendCountAsOff) {
  // The stored copy must hold the outcome, a plain false for both, and not the text and the number
  // that were sent.
  backend_.setFeatureFlags(Json::parse(R"({"adBlocking": "true", "killSwitch": 1, "splitTunneling": true})"));

  toolkit::waitFor(loadFeatureFlags());

  EXPECT_EQ(entries(FeatureFlags::current()), defaultsWith({{"adBlocking", false}, {"killSwitch", false}}));
  EXPECT_EQ(storedCopy(),
            QStringLiteral(R"({"adBlocking":false,"privacyDashboard":true,"internetHealth":true,)"
                           R"("smartAutoConnect":true,"autoConnectOnBoot":true,"autoConnectOnNetworkChange":true,)"
                           R"("killSwitch":false,"splitTunneling":true})"));
}

TEST_F(LoadFeatureFlagsTest, TheBackendsAnswerReplacesTheStoredCopyInsteadOfLayingOverIt) {
  // Both marks of the old copy have to vanish: killSwitch goes back to on, and legacyRadar is gone
  // from memory and from the file.
  storeCopy(QStringLiteral(R"({"killSwitch":false,"legacyRadar":true})"));
  backend_.setFeatureFlags(Json{{"splitTunneling", false}});

  toolkit::waitFor(loadFeatureFlags());

  EXPECT_EQ(entries(FeatureFlags::current()), defaultsWith({{"splitTunneling", false}}));
  EXPECT_FALSE(isFeatureEnabled("legacyRadar"));
  EXPECT_EQ(storedCopy(),
            QStringLiteral(R"({"adBlocking":true,"privacyDashboard":true,"internetHealth":true,)"
                           R"("smartAutoConnect":true,"autoConnectOnBoot":true,"autoConnectOnNetworkChange":true,)"
                           R"("killSwitch":true,"splitTunneling":false})"));
}

TEST_F(LoadFeatureFlagsTest, AListAnswerChangesAndStoresNothing) {
  // The answer arrives with status 200 but is no object. Not even the defaults may be written
  // then, and the single request shows that the load does not ask again.
  backend_.addFault(featuresAnswer(200, Json::array({Json{{"killSwitch", false}}})));

  toolkit::waitFor(loadFeatureFlags());

  EXPECT_EQ(entries(FeatureFlags::current()), defaultsWith({}));
  EXPECT_EQ(storedCopy(), std::nullopt);
  EXPECT_EQ(backend_.requestsTo("GET", "/settings/features").size(), 1u);
}

TEST_F(LoadFeatureFlagsTest, OfflineStartUsesTheStoredCopy) {
  // internetHealth is off as a mark: the defaults have it on, so seeing it off in memory proves
  // that the copy was used.
  const QString copy = QStringLiteral(
      R"({"adBlocking":true,"privacyDashboard":true,"internetHealth":false,"smartAutoConnect":true,)"
      R"("autoConnectOnBoot":true,"autoConnectOnNetworkChange":true,"killSwitch":true,"splitTunneling":true})");
  storeCopy(copy);
  pointAtNothing();

  toolkit::waitFor(loadFeatureFlags());

  EXPECT_FALSE(isFeatureEnabled("internetHealth"));
  EXPECT_EQ(entries(FeatureFlags::current()), defaultsWith({{"internetHealth", false}}));
  EXPECT_EQ(storedCopy(), copy);
}

// The name becomes the last part of the test's name, so it has to be unique within its suite and
// made of letters and digits.
struct BackendFailureCase {
  const char* name;
  FaultRule fault;
};

class BackendFailureTest : public LoadFeatureFlagsTest, public testing::WithParamInterface<BackendFailureCase> {};

TEST_P(BackendFailureTest, LeavesTheStoredCopysFlagsAndTheCopyAsTheyWere) {
  // A copy of two entries only. internetHealth shows that it was used, nightMode that an unknown
  // name survives, and the unchanged text that it was not rewritten as the full merged map.
  const QString copy = QStringLiteral(R"({"internetHealth":false,"nightMode":true})");
  storeCopy(copy);
  // Set before the load makes the client. The TimedOut case holds its answer back for 10000 ms,
  // far beyond these 1500.
  timeouts_.receive = std::chrono::milliseconds(1500);
  backend_.addFault(GetParam().fault);

  toolkit::waitFor(loadFeatureFlags());

  EXPECT_EQ(entries(FeatureFlags::current()), defaultsWith({{"internetHealth", false}, {"nightMode", true}}));
  EXPECT_EQ(storedCopy(), copy);
}

// Text and Null arrive with status 200 and hold valid JSON, but no object. They must count as
// failures just like the 500, or the stored copy would be passed over.
INSTANTIATE_TEST_SUITE_P(
    Answers, BackendFailureTest,
    testing::Values(
        BackendFailureCase{"ServerError", featuresAnswer(500, Json{{"error", {{"code", "DOWN"}}}})},
        BackendFailureCase{"Unauthorized", featuresAnswer(401)},
        BackendFailureCase{"MalformedJson", malformedFeaturesAnswer()},
        BackendFailureCase{"Text", featuresAnswer(200, Json("killSwitch=false"))},
        BackendFailureCase{"Null", featuresAnswer(200, Json(nullptr))},
        BackendFailureCase{"TimedOut", lateFeaturesAnswer(std::chrono::milliseconds(10'000))}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCopyCase {
  const char* name;
  QString text;
};

class BadStoredCopyTest : public LoadFeatureFlagsTest, public testing::WithParamInterface<BadCopyCase> {};

TEST_P(BadStoredCopyTest, IsIgnored) {
  // With the backend out of reach the copy is the only source left, so plain defaults in memory
  // show that it was rejected. It is neither repaired nor removed: the text must read the same
  // afterwards.
  storeCopy(GetParam().text);
  pointAtNothing();

  toolkit::waitFor(loadFeatureFlags());

  EXPECT_EQ(entries(FeatureFlags::current()), defaultsWith({}));
  EXPECT_EQ(storedCopy(), GetParam().text);
}

// Truncated and NotJson fail to parse, while List, Text and Boolean parse but are no objects; the
// outcome must be the same.
INSTANTIATE_TEST_SUITE_P(
    Copies, BadStoredCopyTest,
    testing::Values(BadCopyCase{"Truncated", QStringLiteral(R"({"killSwitch":fal)")},
                    BadCopyCase{"NotJson", QStringLiteral("killSwitch=false")},
                    BadCopyCase{"Empty", QString()},
                    BadCopyCase{"List", QStringLiteral(R"([{"killSwitch":false}])")},
                    BadCopyCase{"Text", QStringLiteral(R"("killSwitch")")},
                    BadCopyCase{"Boolean", QStringLiteral("false")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadFeatureFlagsTest, AStoredValueOfAnotherTypeIsNoCopy) {
  // Puts a boolean under the key that otherwise holds text. The load has to get past it and still
  // store the backend's flags as text.
  auto store = toolkit::waitFor(PreferencesStore::instance());
  ASSERT_TRUE(toolkit::waitFor(store->setBool(prefs::kFeatureFlags, false)));
  PreferencesStore::resetInstanceForTesting();
  backend_.setFeatureFlags(Json{{"killSwitch", false}});

  toolkit::waitFor(loadFeatureFlags());

  EXPECT_EQ(entries(FeatureFlags::current()), defaultsWith({{"killSwitch", false}}));
  EXPECT_NE(storedCopy(), std::nullopt);
}

TEST_F(LoadFeatureFlagsTest, AFailedWriteStillKeepsTheBackendsFlags) {
  auto store = toolkit::waitFor(PreferencesStore::instance());
  // A file where the preferences folder should be: no save can succeed.
  const QString folder = QFileInfo(store->filePath()).path();
  // The folder may exist already, so it is removed and its parent made sure of; only then can a
  // plain file take its name.
  QDir(folder).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
  QFile blocker(folder);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  backend_.setFeatureFlags(Json{{"privacyDashboard", false}});

  toolkit::waitFor(loadFeatureFlags());

  EXPECT_EQ(entries(FeatureFlags::current()), defaultsWith({{"privacyDashboard", false}}));
  // Confirms the set-up: a write through this store really fails, so the flags above were kept in
  // spite of a failed save.
  EXPECT_FALSE(toolkit::waitFor(store->setBool(prefs::kKillSwitch, true)));
}

TEST_F(LoadFeatureFlagsTest, TheRequestIsSignedAndCarriesTheStoredBearerToken) {
  // The tokens go into the same TokenStore singleton that the client will be made with, and they
  // have to be there before the load.
  const testbed::TokenPair tokens = backend_.mintTokens();
  auto tokenStore = serviceLocator().get<TokenStore>();
  toolkit::waitFor(tokenStore->saveTokens(QString::fromStdString(tokens.accessToken),
                                          QString::fromStdString(tokens.refreshToken)));
  backend_.setFeatureFlags(Json{{"internetHealth", false}});

  toolkit::waitFor(loadFeatureFlags());

  const auto requests = backend_.requestsTo("GET", "/settings/features");
  // Exactly one request, answered with 200: the first attempt already carries the token, with no
  // repeat after a refusal.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].status, 200);
  EXPECT_EQ(requests[0].authorization, "Bearer " + tokens.accessToken);
  EXPECT_FALSE(isFeatureEnabled("internetHealth"));
}

TEST_F(LoadFeatureFlagsTest, WithoutATokenTheRequestGoesOutWithoutOne) {
  toolkit::waitFor(loadFeatureFlags());

  const auto requests = backend_.requestsTo("GET", "/settings/features");
  ASSERT_EQ(requests.size(), 1u);
  // Nothing has saved a token into this fixture's new storage. The header must then be empty, not
  // a "Bearer " with nothing behind it.
  EXPECT_TRUE(requests[0].authorization.empty());
  EXPECT_EQ(entries(FeatureFlags::current()), defaultsWith({}));
  // Even a load that leaves every flag at its default writes the copy.
  EXPECT_EQ(storedCopy(), QString::fromLatin1(kDefaultsText));
}

}  // namespace
}  // namespace morvane
