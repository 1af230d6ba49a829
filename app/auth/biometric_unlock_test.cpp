/*
 * Drives the unlock against a fake installed through setLocalAuth, which swaps the process-wide
 * authenticator that the code under test looks up. The fake scripts one behaviour and records the
 * arguments it was called with, so the tests can check both the bool that comes back and the
 * options that went in. The fixture's destructor takes the fake out again after each test.
 */
#include "app/auth/biometric_unlock.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "toolkit/plugins/local_auth.h"
#include "toolkit/plugins/platform_unsupported_error.h"
#include "toolkit/testing/wait_for.h"

namespace morvane {
namespace {

using toolkit::LocalAuthOutcome;

// A prompt whose user passes, fails or cancels, or a platform that throws.
class FakeLocalAuth : public toolkit::LocalAuth {
 public:
  enum class Behaviour { Pass, Fail, Cancel, Throw };
  explicit FakeLocalAuth(Behaviour behaviour) : behaviour_(behaviour) {}

  QCoro::Task<LocalAuthOutcome> authenticate(QString reason, toolkit::LocalAuthOptions options) override {
    // Recorded before the switch, so the arguments are kept whichever behaviour follows.
    lastReason = reason;
    lastOptions = options;
    switch (behaviour_) {
      case Behaviour::Pass: co_return LocalAuthOutcome::Passed;
      case Behaviour::Fail: co_return LocalAuthOutcome::Failed;
      case Behaviour::Cancel: co_return LocalAuthOutcome::Cancelled;
      case Behaviour::Throw: break;
    }
    // Reached only through Throw, the one case that leaves the switch without co_return. Inside a
    // coroutine the exception surfaces when the task is awaited.
    throw std::runtime_error("the sensor is locked out");
  }

  // Both stay empty until the first call, which tells "never asked" from "asked with default
  // options".
  std::optional<QString> lastReason;
  std::optional<toolkit::LocalAuthOptions> lastOptions;

 private:
  Behaviour behaviour_;
};

class BiometricUnlock : public testing::Test {
 protected:
  ~BiometricUnlock() override { toolkit::setLocalAuth(nullptr); }

  // Returned as well as installed, so a test can read what the fake recorded.
  std::shared_ptr<FakeLocalAuth> install(FakeLocalAuth::Behaviour behaviour) {
    auto fake = std::make_shared<FakeLocalAuth>(behaviour);
    toolkit::setLocalAuth(fake);
    return fake;
  }
};

TEST_F(BiometricUnlock, IsTrueOnlyWhenTheUserPasses) {
  struct Case {
    FakeLocalAuth::Behaviour behaviour;
    bool unlocked;
  };
  for (const Case c : {Case{FakeLocalAuth::Behaviour::Pass, true}, Case{FakeLocalAuth::Behaviour::Fail, false},
                       Case{FakeLocalAuth::Behaviour::Cancel, false}, Case{FakeLocalAuth::Behaviour::Throw, false}}) {
    // Each case replaces the fake of the case before.
    install(c.behaviour);
    EXPECT_EQ(toolkit::waitFor(unlockWithBiometrics()), c.unlocked) << static_cast<int>(c.behaviour);
  }
}

TEST_F(BiometricUnlock, AsksWithItsReasonAndAcceptsTheDeviceCredential) {
  const auto fake = install(FakeLocalAuth::Behaviour::Pass);
  toolkit::waitFor(unlockWithBiometrics());
  // Stops the test here if the fake was never called, since the lines below dereference the
  // optional.
  ASSERT_TRUE(fake->lastOptions);
  EXPECT_EQ(fake->lastReason, QStringLiteral("Unlock MorvaneVPN"));
  EXPECT_FALSE(fake->lastOptions->biometricOnly);
  EXPECT_TRUE(fake->lastOptions->useErrorDialogs);
  EXPECT_TRUE(fake->lastOptions->stickyAuth);
  EXPECT_TRUE(fake->lastOptions->sensitiveTransaction);
}

TEST_F(BiometricUnlock, ThisPlatformCannotAuthenticateSoTheUnlockFails) {
  toolkit::setLocalAuth(nullptr);
  // Shows first that the platform itself throws with no fake installed, so the false below comes
  // from a caught error and not from a refused prompt.
  EXPECT_THROW(toolkit::waitFor(toolkit::localAuth().authenticate(QStringLiteral("Unlock MorvaneVPN"), {})),
               toolkit::PlatformUnsupportedError);
  EXPECT_FALSE(toolkit::waitFor(unlockWithBiometrics()));
}

}  // namespace
}  // namespace morvane
