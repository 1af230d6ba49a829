/*
 * Tests saving and reporting consent with a sandboxed preferences store, a testbed backend and a
 * crash kit that records its switches. Each test runs the coroutines through waitFor, then
 * compares stored values, the requests that arrived and the consents that were recorded; the last
 * two differ when a consent is refused. Resetting the store's instance plays the part of an app
 * restart, since the next store() has to load from the file again.
 */
#include "app/privacy/consent.h"

#include <gtest/gtest.h>

#include "app/backend/api_client.h"
#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/signed_in_client.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/privacy/consent_test_support.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_test_support.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {
namespace {

using testbed::ConsentRecord;
using Records = std::vector<ConsentRecord>;

// GoogleTest builds a new fixture for each test, so the backend, the tokens and the list of crash
// switches start fresh.
class ConsentTest : public testing::Test {
 protected:
  ConsentTest() {
    useTestbedConfig(backend_);
    api_ = signedInApiClient(tokens_, backend_);
    toolkit::setPushCrashKit(crashKit_);
  }
  ~ConsentTest() override {
    // The crash kit and the config are set for the whole process, so they are undone here; the
    // next test would otherwise meet this one's objects.
    toolkit::setPushCrashKit(nullptr);
    AppConfig::resetForTesting();
  }

  // Asks for the instance at each call: after a reset it gives a newly loaded store, while a
  // pointer taken earlier still refers to the old one.
  std::shared_ptr<PreferencesStore> store() { return toolkit::waitFor(PreferencesStore::instance()); }
  Records reported() const { return backend_.consentsOf(); }
  void sync() { toolkit::waitFor(syncConsents(api_)); }

  PreferencesSandbox sandbox_;
  testbed::TestbedBackend backend_;
  std::shared_ptr<RecordingCrashKit> crashKit_ = std::make_shared<RecordingCrashKit>();
  std::shared_ptr<TokenStore> tokens_ = std::make_shared<TokenStore>(std::make_unique<MemorySecureStorage>());
  std::shared_ptr<ApiClient> api_;
};

TEST_F(ConsentTest, SavingStoresTheAcceptanceAsPendingAndSwitchesCrashReporting) {
  // True comes first, so the second pass also shows that a stored true is overwritten and
  // collection is switched off again.
  for (const bool crashConsent : {true, false}) {
    SCOPED_TRACE(crashConsent);
    toolkit::waitFor(saveConsent(crashConsent));
    const auto stored = store();
    EXPECT_EQ(stored->getBool(prefs::kTermsAccepted), true);
    EXPECT_EQ(stored->getBool(prefs::kCrashConsent), crashConsent);
    EXPECT_EQ(stored->getString(prefs::kConsentVersion), "2026-06");
    EXPECT_EQ(stored->getBool(prefs::kConsentSynced), false);
    EXPECT_EQ(crashKit_->collectionSwitches.back(), crashConsent);
    // In the file too, for the next start.
    PreferencesStore::resetInstanceForTesting();
    EXPECT_EQ(store()->getBool(prefs::kCrashConsent), crashConsent);
  }
  // Exactly two entries: each save switches once, and reloading the store adds none.
  EXPECT_EQ(crashKit_->collectionSwitches, (std::vector<bool>{true, false}));
}

TEST_F(ConsentTest, TheWholeAcceptanceIsReadableAtOnceAndReachesTheFileInOneSave) {
  const auto stored = store();
  const QByteArray before = readFileBytes(preferencesFilePath());
  // store() above has already loaded the instance, so saveConsent need not wait for it and issues
  // all four writes before it hands back the unfinished task.
  QCoro::Task<> saving = saveConsent(false);
  // Nothing has been saved yet, and yet every later read sees all of it.
  EXPECT_EQ(readFileBytes(preferencesFilePath()), before);
  EXPECT_EQ(stored->getBool(prefs::kTermsAccepted), true);
  EXPECT_EQ(stored->getBool(prefs::kCrashConsent), false);
  EXPECT_EQ(stored->getString(prefs::kConsentVersion), "2026-06");
  EXPECT_EQ(stored->getBool(prefs::kConsentSynced), false);
  // A next start that comes as soon as the first save ends reads it whole.
  PreferencesStore::resetInstanceForTesting();
  EXPECT_EQ(store()->getString(prefs::kConsentVersion), "2026-06");
  EXPECT_EQ(store()->getBool(prefs::kConsentSynced), false);
  // Finishes the save, so that no coroutine is left running at teardown and an exception from it
  // would fail the test.
  toolkit::waitFor(std::move(saving));
}

TEST_F(ConsentTest, APendingAcceptanceIsReportedAsThreeConsentsOfTheCurrentVersion) {
  toolkit::waitFor(saveConsent(false));
  sync();
  // The order counts too: records must arrive as syncConsents posts them. The declined crash
  // choice is sent with granted false, not left out.
  EXPECT_EQ(reported(), (Records{{"terms_of_service", true, "2026-06"},
                                 {"privacy_policy", true, "2026-06"},
                                 {"analytics", false, "2026-06"}}));
  EXPECT_EQ(store()->getBool(prefs::kConsentSynced), true);
  // Reported once: the next sync sends nothing.
  sync();
  EXPECT_EQ(reported().size(), 3u);
}

TEST_F(ConsentTest, AFailedReportStillSendsTheRestAndTheNextSyncSendsAllThreeAgain) {
  toolkit::waitFor(saveConsent(true));
  // The refusal holds for one request: the second sync below gets privacy_policy through although
  // nothing lifts it.
  backend_.refuseConsents("privacy_policy");
  sync();
  // Three requests but two records, because the refused one still arrives and the analytics post
  // after it is still made.
  EXPECT_EQ(backend_.requestsTo("POST", "/users/me/consents").size(), 3u);
  EXPECT_EQ(reported(), (Records{{"terms_of_service", true, "2026-06"}, {"analytics", true, "2026-06"}}));
  EXPECT_EQ(store()->getBool(prefs::kConsentSynced), false);

  sync();
  // Two records from the first sync and three from the second. One flag covers all three consents,
  // so those already recorded are sent again.
  EXPECT_EQ(reported(), (Records{{"terms_of_service", true, "2026-06"},
                                 {"analytics", true, "2026-06"},
                                 {"terms_of_service", true, "2026-06"},
                                 {"privacy_policy", true, "2026-06"},
                                 {"analytics", true, "2026-06"}}));
  EXPECT_EQ(store()->getBool(prefs::kConsentSynced), true);
}

TEST_F(ConsentTest, NothingIsSentWithoutAPendingAcceptance) {
  // A device that never accepted here: consent_synced absent.
  ASSERT_TRUE(toolkit::waitFor(store()->setBool(prefs::kTermsAccepted, true)));
  sync();
  // A flag of true is the other state in which a sync must stay quiet, here with the terms
  // accepted as well.
  ASSERT_TRUE(toolkit::waitFor(store()->setBool(prefs::kConsentSynced, true)));
  sync();
  EXPECT_TRUE(backend_.requestsTo("POST", "/users/me/consents").empty());
}

TEST_F(ConsentTest, AReportGivesFalseOnAnyFailureAndTrueOnlyWhenRecorded) {
  EXPECT_TRUE(toolkit::waitFor(postConsent(*api_, QStringLiteral("analytics"), true)));
  backend_.refuseConsents("analytics");
  EXPECT_FALSE(toolkit::waitFor(postConsent(*api_, QStringLiteral("analytics"), false)));
  // With the tokens gone the request still goes out, as the count of three below shows, but it is
  // not recorded.
  toolkit::waitFor(tokens_->clear());
  EXPECT_FALSE(toolkit::waitFor(postConsent(*api_, QStringLiteral("analytics"), false)));
  const auto sent = backend_.requestsTo("POST", "/users/me/consents");
  ASSERT_EQ(sent.size(), 3u);
  // Compared as raw text, which pins the key names, their order and the spacing.
  EXPECT_EQ(sent[0].body, R"({"consentType":"analytics","granted":true,"version":"2026-06"})");
  EXPECT_EQ(reported(), (Records{{"analytics", true, "2026-06"}}));
}

TEST_F(ConsentTest, AStoreThatCannotBeLoadedFailsTheSaveAndTheSync) {
  // Drops the loaded instance, so the next use has to load from the path that is about to become a
  // folder.
  PreferencesStore::resetInstanceForTesting();
  ASSERT_TRUE(QDir().mkpath(preferencesFilePath()));  // a folder where the file belongs
  EXPECT_THROW(toolkit::waitFor(saveConsent(true)), PreferencesError);
  EXPECT_THROW(toolkit::waitFor(syncConsents(api_)), PreferencesError);
  // saveConsent throws before it reaches applyCrashConsent and syncConsents before its first post,
  // so neither leaves a trace outside.
  EXPECT_TRUE(crashKit_->collectionSwitches.empty());
  EXPECT_TRUE(backend_.requestsTo("POST", "/users/me/consents").empty());
}

}  // namespace
}  // namespace morvane
