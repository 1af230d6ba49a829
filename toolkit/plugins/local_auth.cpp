/*
 * Provides the replaceable local authentication, whose built-in instance refuses to authenticate
 * and reports no support.
 */
#include "toolkit/plugins/local_auth.h"

#include "toolkit/plugins/platform_unsupported_error.h"
#include "toolkit/plugins/replaceable_instance.h"

namespace toolkit {
namespace {

// Desktop Linux has no biometric prompt the app could call on.
class UnsupportedLocalAuth final : public LocalAuth {
 public:
  QCoro::Task<LocalAuthOutcome> authenticate(QString, LocalAuthOptions) override {
    throw PlatformUnsupportedError("this device cannot authenticate its user");
    // Never reached; it makes the function a coroutine, so the error arrives when the task is
    // awaited.
    co_return LocalAuthOutcome::Failed;
  }
};

using LocalAuthInstance = ReplaceableInstance<LocalAuth, UnsupportedLocalAuth>;

}  // namespace

// These three defaults answer rather than throw, so an implementation that supplies just
// authenticate() reports that it offers nothing.
QCoro::Task<bool> LocalAuth::isDeviceSupported() { co_return false; }

QCoro::Task<bool> LocalAuth::canCheckBiometrics() { co_return false; }

QCoro::Task<bool> LocalAuth::hasEnrolledBiometrics() { co_return false; }

LocalAuth& localAuth() { return LocalAuthInstance::get(); }

void setLocalAuth(std::shared_ptr<LocalAuth> auth) { LocalAuthInstance::replace(std::move(auth)); }

}  // namespace toolkit
