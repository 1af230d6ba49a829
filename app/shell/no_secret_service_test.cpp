// The app's services as start-up registers them, with the platform's
// credential store, on a session bus where no Secret Service exists.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/auth/auth_repository.h"
#include "app/backend/api_client.h"
#include "app/backend/app_config.h"
#include "app/backend/keychain_secure_storage.h"
#include "app/backend/testing/session_bus_without_secret_service.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/backend/testing/wait_for_outcome.h"
#include "app/backend/token_store.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_store.h"
#include "app/shell/feature_flags.h"
#include "app/shell/register_services.h"
#include "app/shell/service_locator.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {
namespace {

using testbed::TestbedBackend;

class NoSecretServiceTest : public testing::Test {
 protected:
  // One bus for the whole program: the process connects to its session bus once.
  static void SetUpTestSuite() { bus_ = new SessionBusWithoutSecretService(); }
  static void TearDownTestSuite() {
    delete bus_;
    bus_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(bus_->isRunning());
    // What every test here stands on: the platform's store cannot be read.
    KeychainSecureStorage probe(QString::fromLatin1(TokenStore::kService));
    ASSERT_FALSE(waitForOutcome(probe.read(QStringLiteral("access_token"))).succeeded());

    useTestbedConfig(backend_);
    serviceLocator().reset();
    toolkit::waitFor(registerServices());
  }

  void TearDown() override {
    serviceLocator().reset();
    AppConfig::resetForTesting();
    FeatureFlags::resetForTesting();
  }

  static SessionBusWithoutSecretService* bus_;
  PreferencesSandbox preferences_;
  TestbedBackend backend_;
};

SessionBusWithoutSecretService* NoSecretServiceTest::bus_ = nullptr;

TEST_F(NoSecretServiceTest, TheFeatureFlagsStillLoadFromTheBackend) {
  backend_.setFeatureFlags({{"killSwitch", false}});
  toolkit::waitFor(loadFeatureFlags());

  EXPECT_FALSE(isFeatureEnabled("killSwitch"));
  const auto sent = backend_.requestsTo("GET", "/settings/features");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].status, 200);
  EXPECT_EQ(sent[0].authorization, "");
}

TEST_F(NoSecretServiceTest, SignInReachesTheBackendButKeepsNoSessionItCannotStore) {
  auto repository = serviceLocator().get<AuthRepository>();
  const ApiResult<LoginResult> result = toolkit::waitFor(
      repository->login(QString::fromLatin1(TestbedBackend::kEmail), QString::fromLatin1(TestbedBackend::kPassword)));

  EXPECT_EQ(result.fold([](const AppFailure& failure) { return failure.message(); },
                        [](const LoginResult&) { return QStringLiteral("signed in"); }),
            QStringLiteral("An unexpected error occurred."));
  const auto sent = backend_.requestsTo("POST", "/auth/login");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].status, 200);
  const auto preferences = toolkit::waitFor(PreferencesStore::instance());
  EXPECT_EQ(preferences->getString(prefs::kCachedUser), std::nullopt);

  // The next session check finds no session and asks the backend nothing.
  EXPECT_EQ(toolkit::waitFor(repository->restoreSession()), std::nullopt);
  EXPECT_TRUE(backend_.requestsTo("GET", "/users/me").empty());
}

}  // namespace
}  // namespace morvane
