#pragma once

// Shared by the tests that run the sign-in code against a testbed backend.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTcpServer>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/auth/auth_api.h"
#include "app/auth/auth_repository.h"
#include "app/backend/api_client.h"
#include "app/backend/app_config.h"
#include "app/backend/secure_storage.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_store.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {

// A secure store in memory whose operations fail where the test says.
class ScriptedSecureStorage : public SecureStorage {
 public:
  QCoro::Task<std::optional<QString>> read(QString key) override {
    const bool scripted = failingReads > 0;
    if (scripted) --failingReads;
    failIf(failEverything || scripted);
    const auto found = entries.constFind(key);
    if (found == entries.cend()) co_return std::nullopt;
    co_return *found;
  }
  QCoro::Task<void> write(QString key, QString value) override {
    failIf(failEverything || failingWrites.contains(key));
    entries.insert(key, value);
    lastWritten.insert(key, value);
    co_return;
  }
  QCoro::Task<void> remove(QString key) override {
    const bool scripted = failingRemovals > 0;
    if (scripted) --failingRemovals;
    failIf(failEverything || scripted);
    entries.remove(key);
    co_return;
  }

  QMap<QString, QString> entries;
  // Each key's latest written value, kept after its removal.
  QMap<QString, QString> lastWritten;
  bool failEverything = false;
  std::set<QString> failingWrites;
  // Each read or removal while its count is above zero fails and counts it down.
  int failingReads = 0;
  int failingRemovals = 0;

 private:
  static void failIf(bool failing) {
    if (failing) throw SecureStorageError("secure storage failed (as the test asked)");
  }
};

class AuthBackendTest : public testing::Test {
 protected:
  AuthBackendTest() {
    useTestbedConfig(backend_);
    auto storage = std::make_unique<ScriptedSecureStorage>();
    storage_ = storage.get();
    tokens_ = std::make_shared<TokenStore>(std::move(storage));
    client_ = std::make_shared<ApiClient>(*tokens_);
    api_ = std::make_shared<AuthApi>(client_);
    repository_ = std::make_shared<AuthRepository>(api_, tokens_);
  }
  ~AuthBackendTest() override { AppConfig::resetForTesting(); }

  // Points a new client at a port where nothing listens, as if offline.
  void goOffline() {
    quint16 port = 0;
    {
      QTcpServer closed;
      EXPECT_TRUE(closed.listen(QHostAddress::LocalHost));
      port = closed.serverPort();
    }
    AppConfigValues values = testbedAppConfig(backend_);
    values.apiBaseUrl = QStringLiteral("https://127.0.0.1:%1/api/v1").arg(port);
    AppConfig::resetForTesting();
    AppConfig::set(values);
    client_ = std::make_shared<ApiClient>(*tokens_);
    api_ = std::make_shared<AuthApi>(client_);
    repository_ = std::make_shared<AuthRepository>(api_, tokens_);
  }

  // Stores a session of the seeded account as a sign-in would; its access
  // token expires after `expiresIn`, or after the backend's lifetime.
  testbed::TokenPair storeSession(std::optional<std::chrono::seconds> expiresIn = std::nullopt) {
    const testbed::TokenPair pair = backend_.mintTokens(testbed::TestbedBackend::kEmail, expiresIn);
    storage_->entries.insert(QStringLiteral("access_token"), QString::fromStdString(pair.accessToken));
    storage_->entries.insert(QStringLiteral("refresh_token"), QString::fromStdString(pair.refreshToken));
    storage_->entries.insert(QStringLiteral("user_id"), QStringLiteral("u-1"));
    storage_->entries.insert(QStringLiteral("user_email"), QString::fromLatin1(testbed::TestbedBackend::kEmail));
    storage_->entries.insert(QStringLiteral("user_role"), QStringLiteral("user"));
    return pair;
  }

  std::shared_ptr<PreferencesStore> preferences() { return toolkit::waitFor(PreferencesStore::instance()); }
  std::optional<QString> cachedUser() { return preferences()->getString(prefs::kCachedUser); }
  void seedCachedUser() {
    ASSERT_TRUE(toolkit::waitFor(preferences()->setString(prefs::kCachedUser, QStringLiteral("{\"id\":\"old\"}"))));
  }
  // Later saves of the preferences fail: a file stands where their folder belongs.
  void breakPreferenceSaves() {
    const auto store = preferences();
    const QString folder = QFileInfo(store->filePath()).absolutePath();
    QDir().mkpath(QFileInfo(folder).absolutePath());
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("a file where the folder belongs");
  }

  size_t requestCount(const char* method, const char* path) const {
    return backend_.requestsTo(method, path).size();
  }

  PreferencesSandbox sandbox_;
  testbed::TestbedBackend backend_;
  ScriptedSecureStorage* storage_;
  std::shared_ptr<TokenStore> tokens_;
  std::shared_ptr<ApiClient> client_;
  std::shared_ptr<AuthApi> api_;
  std::shared_ptr<AuthRepository> repository_;
};

}  // namespace morvane
