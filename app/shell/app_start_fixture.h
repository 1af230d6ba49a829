/*
 * Lets a test launch the app's real widget tree several times in one process. A test seeds
 * preferences or the secure store, calls start, then reads the location and the top page through
 * the router. Each start drops the previous window and services and registers new ones; what must
 * survive between starts, such as the secrets and the backend, lives in the fixture's members. The
 * destructor also undoes process-wide settings.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <memory>
#include <string>

#include "app/account/account_api.h"
#include "app/account/account_repository.h"
#include "app/auth/auth_api.h"
#include "app/auth/auth_bloc.h"
#include "app/auth/auth_repository.h"
#include "app/auth/onboarding_screen.h"
#include "app/backend/api_client.h"
#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/backend/token_store.h"
#include "app/connection/channel_vpn_platform_service.h"
#include "app/connection/connection_bloc.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_test_support.h"
#include "app/settings/settings_bloc.h"
#include "app/shell/app_root.h"
#include "app/shell/app_router.h"
#include "app/shell/feature_flags.h"
#include "app/shell/register_services.h"
#include "app/shell/service_locator.h"
#include "app/shell/splash_screen.h"
#include "app/theme/locale_bloc.h"
#include "app/theme/theme_bloc.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/channels/messenger_hub.h"
#include "toolkit/channels/platform_thread.h"
#include "toolkit/channels/qt_task_runner.h"
#include "toolkit/plugins/local_auth.h"
#include "toolkit/testing/eventually.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/animation/frame_clock.h"
#include "toolkit/ui/controls/circular_progress.h"
#include "toolkit/ui/platform/fixed_platform_settings.h"

namespace morvane {

using toolkit::eventually;

// The test's secure store, kept across the app's starts as the system keeps it.
class SharedSecureStorage final : public SecureStorage {
 public:
  // Keeps a reference: every start wraps the same storage anew, so the storage must outlive each
  // token store built on it.
  explicit SharedSecureStorage(MemorySecureStorage& storage) : storage_(storage) {}
  QCoro::Task<std::optional<QString>> read(QString key) override { return storage_.read(key); }
  QCoro::Task<void> write(QString key, QString value) override { return storage_.write(key, value); }
  QCoro::Task<void> remove(QString key) override { return storage_.remove(key); }

 private:
  MemorySecureStorage& storage_;
};

// Answers each prompt with the outcome fixed at construction and counts the calls, so two calls to
// authenticate leave `prompts` at 2.
class FakeLocalAuth final : public toolkit::LocalAuth {
 public:
  explicit FakeLocalAuth(toolkit::LocalAuthOutcome outcome) : outcome_(outcome) {}
  QCoro::Task<toolkit::LocalAuthOutcome> authenticate(QString, toolkit::LocalAuthOptions) override {
    ++prompts;
    co_return outcome_;
  }
  int prompts = 0;

 private:
  toolkit::LocalAuthOutcome outcome_;
};

// Each start() is a start of the app as a new process makes it, against a
// testbed backend: the services registered afresh, the preferences read
// again from their file, the secure store as the last run left it. The
// host's plug-in is absent, so a restore finds no running tunnel.
class AppStartFixture : public testing::Test {
 protected:
  // Members are built before this body runs, so the backend already exists when the configuration
  // is pointed at it.
  AppStartFixture() { useTestbedConfig(backend_); }

  ~AppStartFixture() override {
    // The window goes before the services, because its widgets may still use them while they are
    // destroyed.
    root_.reset();
    serviceLocator().reset();
    // Local auth and the frame clock are not owned by the fixture; a fake or a freeze left behind
    // would leak into the next test.
    toolkit::setLocalAuth(nullptr);
    clock_.unfreeze();
    // The hub was built on the host thread, so it stops first.
    hub_.Stop();
    hostThread_.Stop();
    AppConfig::resetForTesting();
  }

  void registerTestServices() {
    ServiceSources sources = ServiceSources::ofTheProgram();
    sources.tokenStore = [this] {
      // The token store is new on each start while the secrets are shared, so only what was
      // written to storage carries over.
      return std::make_shared<TokenStore>(std::make_unique<SharedSecureStorage>(secrets_));
    };
    sources.vpnPlatform = [this] { return std::make_shared<ChannelVpnPlatformService>(hub_.AppSide()); };
    sources.thisDevice = [] { return ThisDeviceSources{}; };
    registerServicesFrom(std::move(sources));
  }

  // Seed before calling this, since preferences are read again here. ASSERT_TRUE leaves only this
  // function, so a caller that must stop on failure has to check HasFatalFailure itself.
  void start() {
    root_.reset();
    serviceLocator().reset();
    // Must precede registration: a service asking for the old instance would see the last run's
    // values instead of the file's.
    PreferencesStore::resetInstanceForTesting();
    registerTestServices();
    // Finishes loading the preferences before the first widget is built.
    toolkit::waitFor(PreferencesStore::instance());
    root_ = std::make_unique<AppRoot>(serviceLocator().get<AppRouter>()->router(),
                                      std::make_unique<toolkit::ui::FixedPlatformSettings>());
    root_->resize(430, 820);
    root_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root_.get()));
  }

  // Valid only after start, and a reference kept from before another start points to the old
  // router.
  toolkit::ui::Router& router() const { return *serviceLocator().get<AppRouter>()->router(); }
  QString location() const { return router().location(); }
  QWidget* page() const { return router().navigator().top()->page(); }
  // Null when the top page is a different screen, so tests can assert on the pointer.
  template <typename Screen>
  Screen* shown() const {
    return qobject_cast<Screen*>(page());
  }

  // The test runs the loop outside exec(), where deletions asked for there
  // wait for an explicit turn.
  template <typename T>
  static bool deletedLater(const QPointer<T>& object) {
    // A null receiver delivers the pending deletions of all objects, not just this one's.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return object.isNull();
  }
  void arriveAt(const QString& expected) {
    eventually([&] { return location() == expected; }, "arrives at " + expected.toStdString());
  }

  void seed(std::string_view key, PreferenceValue value) {
    const auto store = toolkit::waitFor(PreferencesStore::instance());
    ASSERT_TRUE(toolkit::waitFor(writeValue(*store, key, std::move(value))));
  }
  // Written to the file, so that the next start reads it.
  void seedConsent(std::optional<QString> version) {
    seed(prefs::kTermsAccepted, true);
    // Without a version the key is left untouched, which gives accepted terms with no recorded
    // consent version.
    if (version) seed(prefs::kConsentVersion, *version);
  }

  // Call before start. The entries go directly into storage, so these keys must match the ones the
  // token store reads; the tokens come from the backend the app will talk to.
  void storeSession() {
    const testbed::TokenPair pair = backend_.mintTokens();
    secrets_.entries().insert(QStringLiteral("access_token"), QString::fromStdString(pair.accessToken));
    secrets_.entries().insert(QStringLiteral("refresh_token"), QString::fromStdString(pair.refreshToken));
    secrets_.entries().insert(QStringLiteral("user_id"), QStringLiteral("u-1"));
    secrets_.entries().insert(QStringLiteral("user_email"), QString::fromLatin1(testbed::TestbedBackend::kEmail));
    secrets_.entries().insert(QStringLiteral("user_role"), QStringLiteral("user"));
  }
  // Start does not clear the backend's record, so a test with several starts should compare
  // against an earlier count.
  size_t restoreRequests() const { return backend_.requestsTo("GET", "/connections/active").size(); }

  PreferencesSandbox sandbox_;
  testbed::TestbedBackend backend_;
  MemorySecureStorage secrets_;
  // Order matters from here: the hub refers to the thread and the runner, so it is declared after
  // them and destroyed before them.
  toolkit::PlatformThread hostThread_;
  toolkit::QtTaskRunner appRunner_{QCoreApplication::instance()};
  toolkit::MessengerHub hub_{hostThread_, appRunner_};
  toolkit::ui::FrameClock& clock_ = toolkit::ui::FrameClock::forCurrentThread();
  std::unique_ptr<AppRoot> root_;
};

}  // namespace morvane
