#pragma once

#include <QList>
#include <QLocale>
#include <QString>

class QWidget;

namespace morvane {

class AppL10nDelegate;

// The app's translatable texts in one language: one accessor per text, each a
// constant. The languages are AppL10nAr ... AppL10nZh, made from the
// translation files in translations/ when the app is built.
class AppL10n {
 public:
  virtual ~AppL10n() = default;

  // The one delegate that loads the texts of a locale.
  static const AppL10nDelegate& delegate();

  // ar, de, en, es, fr, hi, pt, ru, zh, in this order; only their language counts.
  static QList<QLocale> supportedLocales();

  // The texts the view shows now: those the root view set in CurrentAppL10n.
  // Asking before the root set any is a programming error (std::logic_error).
  static const AppL10n& of(const QWidget* view);

  virtual QString connecting() const = 0;
  virtual QString statusProtected() const = 0;
  virtual QString tapToConnect() const = 0;
  virtual QString editProfile() const = 0;
  virtual QString privacyDashboard() const = 0;
  virtual QString speedTest() const = 0;
  virtual QString devices() const = 0;
  virtual QString activeSessions() const = 0;
  virtual QString settings() const = 0;
  virtual QString signOut() const = 0;
  virtual QString language() const = 0;
  virtual QString chooseLanguage() const = 0;
  virtual QString account() const = 0;
  virtual QString vpn() const = 0;
  virtual QString notifications() const = 0;
  virtual QString privacy() const = 0;
  virtual QString appearance() const = 0;
  virtual QString killSwitch() const = 0;
  virtual QString splitTunneling() const = 0;
  virtual QString autoConnect() const = 0;
  virtual QString cancel() const = 0;
  virtual QString download() const = 0;
  virtual QString upload() const = 0;
  virtual QString ping() const = 0;
  virtual QString changePassword() const = 0;
  virtual QString systemDefault() const = 0;
  virtual QString pushNotifications() const = 0;
  virtual QString exportMyData() const = 0;
  virtual QString privacyPolicy() const = 0;
  virtual QString termsOfUse() const = 0;
  virtual QString deleteAccount() const = 0;
  virtual QString accountActions() const = 0;
  virtual QString statusExposed() const = 0;
  virtual QString disconnecting() const = 0;
  virtual QString realIpVisible() const = 0;
  virtual QString welcomeBack() const = 0;
  virtual QString signInToYourAccount() const = 0;
  virtual QString emailAddress() const = 0;
  virtual QString emailRequired() const = 0;
  virtual QString enterValidEmail() const = 0;
  virtual QString password() const = 0;
  virtual QString passwordRequired() const = 0;
  // The password rule as a hint under the field; English in every language.
  virtual QString passwordRuleHint() const = 0;
  virtual QString passwordTooShort() const = 0;
  virtual QString forgotPassword() const = 0;
  virtual QString signIn() const = 0;
  virtual QString signUp() const = 0;
  virtual QString createAccount() const = 0;
  virtual QString firstName() const = 0;
  virtual QString lastName() const = 0;
  virtual QString confirmPassword() const = 0;
  virtual QString passwordsDoNotMatch() const = 0;
  // Leads into the links to the legal pages on the same line.
  virtual QString agreeToTermsPrefix() const = 0;
  // Leads into a link on the same line.
  virtual QString alreadyHaveAccount() const = 0;
  // Leads into a link on the same line.
  virtual QString dontHaveAccount() const = 0;
  virtual QString joinThousands() const = 0;
  virtual QString privacyScore() const = 0;
  virtual QString vpnConnected() const = 0;
  virtual QString trafficEncrypted() const = 0;
  virtual QString youAreExposed() const = 0;
  virtual QString encryption() const = 0;
  virtual QString connectToEncrypt() const = 0;
  virtual QString blocksLeaksIfVpnDrops() const = 0;
  virtual QString turnOnInSettings() const = 0;
  virtual QString adTrackerBlocking() const = 0;
  virtual QString blockingAdsTrackers() const = 0;
  virtual QString disabled() const = 0;
  virtual QString dnsLeakProtection() const = 0;
  virtual QString dnsOverHttpsViaTunnel() const = 0;
  virtual QString activeWhenConnected() const = 0;
  virtual QString noLogsPolicy() const = 0;
  virtual QString neverLogActivity() const = 0;
  virtual QString stronglyProtected() const = 0;
  virtual QString partiallyProtected() const = 0;
  virtual QString atRisk() const = 0;
  virtual QString adsTrackersBlocked() const = 0;
  virtual QString yourResults() const = 0;
  virtual QString tapToTestConnection() const = 0;
  virtual QString go() const = 0;
  virtual QString again() const = 0;
  virtual QString jitter() const = 0;
  virtual QString loss() const = 0;
  virtual QString noDevicesRegistered() const = 0;
  virtual QString removeDevice() const = 0;
  virtual QString remove() const = 0;
  virtual QString thisDevice() const = 0;
  virtual QString signOutAll() const = 0;
  virtual QString noActiveSessions() const = 0;
  virtual QString signOutAllDevices() const = 0;
  virtual QString current() const = 0;
  virtual QString passwordChanged() const = 0;
  virtual QString updateYourPassword() const = 0;
  virtual QString currentPassword() const = 0;
  virtual QString required() const = 0;
  virtual QString newPassword() const = 0;
  // The password rule as the field's error; English in every language.
  virtual QString passwordRuleError() const = 0;
  virtual QString mustDifferFromCurrent() const = 0;
  virtual QString confirmNewPassword() const = 0;
  virtual QString updatePassword() const = 0;
  virtual QString resetPassword() const = 0;
  virtual QString forgotYourPassword() const = 0;
  virtual QString sendResetLink() const = 0;
  virtual QString checkYourEmail() const = 0;
  virtual QString backToSignIn() const = 0;
  virtual QString killSwitchDescription() const = 0;
  virtual QString splitTunnelingDescription() const = 0;
  virtual QString autoConnectDescription() const = 0;
  virtual QString pushNotificationsDescription() const = 0;
  virtual QString biometricLoginDescription() const = 0;
  virtual QString reconnectOnRestartDescription() const = 0;
  virtual QString autoConnectMobileDescription() const = 0;
  virtual QString autoConnectWifiDescription() const = 0;
  virtual QString shareDiagnosticsDescription() const = 0;
  virtual QString chooseAppsToExclude() const = 0;
  virtual QString biometricLogin() const = 0;
  virtual QString reconnectOnRestart() const = 0;
  virtual QString autoConnectWifi() const = 0;
  virtual QString autoConnectMobile() const = 0;
  virtual QString shareDiagnostics() const = 0;
  virtual QString alwaysOnVpn() const = 0;
  virtual QString deleteAction() const = 0;
  virtual QString theme() const = 0;
  virtual QString themeSystem() const = 0;
  virtual QString themeLight() const = 0;
  virtual QString themeDark() const = 0;
  virtual QString keepAutoConnectReliable() const = 0;
  virtual QString backgroundPermissionBody() const = 0;
  virtual QString notNow() const = 0;
  virtual QString allow() const = 0;
  virtual QString deleteAccountWarning() const = 0;
  virtual QString profileUpdated() const = 0;
  virtual QString profileUpdateFailed() const = 0;
  virtual QString saveChanges() const = 0;
  virtual QString disconnectAction() const = 0;

 protected:
  AppL10n() = default;
};

}  // namespace morvane
