#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

namespace toolkit {

// How the platform's prompt behaves.
struct LocalAuthOptions {
  // False: the device's own credential (PIN, password) is accepted as well.
  bool biometricOnly = false;
  // The platform shows its own dialogs for errors such as no enrolment.
  bool useErrorDialogs = true;
  // The prompt stays up when the app goes to the background.
  bool stickyAuth = false;
  // Marks the prompt as a sensitive confirmation.
  bool sensitiveTransaction = true;
};

enum class LocalAuthOutcome { Passed, Failed, Cancelled };

// The platform's local (biometric or device-credential) authentication.
// Every call may throw PlatformUnsupportedError where the device cannot
// authenticate its user.
class LocalAuth {
 public:
  virtual ~LocalAuth() = default;

  // Shows the platform's prompt with `reason` and the platform's default
  // dialog texts.
  virtual QCoro::Task<LocalAuthOutcome> authenticate(QString reason, LocalAuthOptions options) = 0;

  // What the device offers; a platform that tells nothing offers nothing.
  // Whether it can authenticate its user at all.
  virtual QCoro::Task<bool> isDeviceSupported();
  // Whether it can check a biometric now.
  virtual QCoro::Task<bool> canCheckBiometrics();
  // Whether any biometric is enrolled.
  virtual QCoro::Task<bool> hasEnrolledBiometrics();
};

// This platform's local authentication; tests may put a fake in its place.
LocalAuth& localAuth();
void setLocalAuth(std::shared_ptr<LocalAuth> auth);

}  // namespace toolkit
