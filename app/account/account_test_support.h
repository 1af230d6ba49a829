#pragma once

// Shared by the tests that run the account's data side against a testbed
// backend, signed in through the app as a user would be.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <functional>
#include <memory>
#include <optional>

#include "app/account/account_api.h"
#include "app/account/account_repository.h"
#include "app/auth/auth_api.h"
#include "app/auth/auth_repository.h"
#include "app/backend/api_client.h"
#include "app/backend/testing/memory_secure_storage.h"
#include "app/backend/testing/testbed_app_config.h"
#include "app/backend/testing/wait_for_outcome.h"
#include "app/settings/preferences_sandbox.h"
#include "contract/testing/fake_vpn_host.h"
#include "testbed/backend/testbed_backend.h"
#include "toolkit/channels/messenger_hub.h"
#include "toolkit/channels/platform_thread.h"
#include "toolkit/channels/qt_task_runner.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {

inline const QString kSeedEmail = QString::fromLatin1(testbed::TestbedBackend::kEmail);
inline const QString kSeedPassword = QString::fromLatin1(testbed::TestbedBackend::kPassword);

// The app signed in to a running testbed backend with preferences of its
// own, and the channels of a host that is there only when a test adds it.
class AccountTestbed {
 public:
  AccountTestbed() {
    useTestbedConfig(backend_);
    client_ = std::make_shared<ApiClient>(*tokens_);
    authApi_ = std::make_shared<AuthApi>(client_);
    auth_ = std::make_shared<AuthRepository>(authApi_, tokens_);
    const auto signedIn = toolkit::waitFor(auth_->login(kSeedEmail, kSeedPassword));
    EXPECT_TRUE(signedIn.isSuccess());
  }
  ~AccountTestbed() {
    host_.reset();
    hub_.Stop();
    hostThread_.Stop();
    AppConfig::resetForTesting();
  }
  AccountTestbed(const AccountTestbed&) = delete;
  AccountTestbed& operator=(const AccountTestbed&) = delete;

  testbed::TestbedBackend& backend() { return backend_; }
  std::shared_ptr<ApiClient> client() { return client_; }
  std::shared_ptr<AuthApi> authApi() { return authApi_; }
  std::shared_ptr<AuthRepository> auth() { return auth_; }
  std::shared_ptr<TokenStore> tokens() { return tokens_; }

  // A host whose getDeviceId answers `reply`.
  void addHost(contract::FakeVpnHost::Reply reply) {
    host_.reset();  // before its successor takes the channel over
    host_ = std::make_unique<contract::FakeVpnHost>(hub_.HostSide());
    host_->setReply(contract::method::kGetDeviceId, std::move(reply));
  }
  ThisDeviceSources thisDevice(bool isTv = false) {
    return ThisDeviceSources{&hub_.AppSide(), [isTv] { return isTv; }};
  }
  std::shared_ptr<AccountApi> accountApi(ThisDeviceSources device) {
    return std::make_shared<AccountApi>(client_, std::move(device));
  }
  std::shared_ptr<AccountRepository> repository() {
    return std::make_shared<AccountRepository>(accountApi(thisDevice()));
  }

  // Whether the backend still takes the pair's access token (or, after a
  // refresh, its refresh token) for GET /users/me.
  bool accepts(const testbed::TokenPair& pair) {
    auto tokens = std::make_shared<TokenStore>(std::make_unique<MemorySecureStorage>());
    toolkit::waitFor(
        tokens->saveTokens(QString::fromStdString(pair.accessToken), QString::fromStdString(pair.refreshToken)));
    ApiClient client(*tokens);
    AuthApi api(std::shared_ptr<ApiClient>(&client, [](ApiClient*) {}));
    return waitForOutcome(api.fetchCurrentUser()).succeeded();
  }

  // Whether the seeded account signs in with `password`, and how it fails.
  ApiResult<LoginResult> signIn(const QString& password) {
    auto tokens = std::make_shared<TokenStore>(std::make_unique<MemorySecureStorage>());
    auto client = std::make_shared<ApiClient>(*tokens);
    return toolkit::waitFor(AuthApiCaller{std::make_shared<AuthApi>(client)}.login(password));
  }

 private:
  struct AuthApiCaller {
    std::shared_ptr<AuthApi> api;
    QCoro::Task<ApiResult<LoginResult>> login(QString password) {
      try {
        LoginResult result = co_await api->login(kSeedEmail, std::move(password));
        co_return SuccessResult<LoginResult>{std::move(result)};
      } catch (const AppFailure& failure) {
        co_return FailureResult{failure};
      }
    }
  };

  PreferencesSandbox sandbox_;
  testbed::TestbedBackend backend_;
  std::shared_ptr<TokenStore> tokens_ = std::make_shared<TokenStore>(std::make_unique<MemorySecureStorage>());
  std::shared_ptr<ApiClient> client_;
  std::shared_ptr<AuthApi> authApi_;
  std::shared_ptr<AuthRepository> auth_;
  toolkit::PlatformThread hostThread_;
  toolkit::QtTaskRunner appRunner_{QCoreApplication::instance()};
  toolkit::MessengerHub hub_{hostThread_, appRunner_};
  std::unique_ptr<contract::FakeVpnHost> host_;
};

// A scripted answer for the next request to one endpoint.
inline testbed::FaultRule answerOnce(const char* method, const char* path, int status,
                                     std::optional<nlohmann::ordered_json> body = std::nullopt,
                                     bool malformed = false) {
  testbed::FaultRule fault;
  fault.method = method;
  fault.path = path;
  fault.status = status;
  fault.body = std::move(body);
  fault.malformed = malformed;
  fault.times = 1;
  return fault;
}

}  // namespace morvane
