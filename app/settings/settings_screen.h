#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/settings/crash_consent_choice.h"
#include "app/settings/settings_gates.h"
#include "app/shell/page_navigation.h"
#include "app/shell/state/state_subscription.h"
#include "toolkit/ui/controls/glyph.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace toolkit::ui {
class CircularProgress;
class Router;
}  // namespace toolkit::ui

namespace morvane {

class AutoConnectSection;
class BiometricLockTile;
class DiagnosticsTile;
class SettingsBloc;
class SettingsDestructiveTile;
class SettingsNavTile;
struct SettingsState;
class SettingsToggleTile;
class ThemeSelector;
class VpnPlatformService;

// What the settings screen reaches beyond its state holder and the router.
struct SettingsScreenParts {
  FeatureCheck isFeatureEnabled;
  std::shared_ptr<VpnPlatformService> vpn;
  CrashConsentSteps crashConsent;
  // Each unset leaves its row without an action.
  std::function<void()> openPrivacyPolicy;
  std::function<void()> openTermsOfUse;
  std::function<void()> openDataExport;
};

// "/settings": account links, support, the VPN options, notifications,
// privacy, the theme, sign-out and account deletion, in one scrolling list
// under a top bar; a spinner while the settings load. The switches show the
// holder's settings and move only when it shows a change; the flags are
// read again at every state.
class SettingsScreen final : public QWidget {
  Q_OBJECT

 public:
  SettingsScreen(std::shared_ptr<SettingsBloc> bloc, toolkit::ui::Router& router, SettingsScreenParts parts,
                 QWidget* parent = nullptr);
  ~SettingsScreen() override;

  bool isLoading() const;
  toolkit::ui::CircularProgress* spinner() const { return spinner_; }
  QScrollArea* list() const { return scroller_; }

  // Null until the list is first built.
  SettingsToggleTile* killSwitchTile() const { return killSwitch_; }
  SettingsToggleTile* splitTunnelingTile() const { return splitTunneling_; }
  SettingsNavTile* chooseAppsTile() const { return chooseApps_; }
  SettingsToggleTile* autoConnectTile() const { return autoConnect_; }
  SettingsToggleTile* notificationsTile() const { return notifications_; }
  AutoConnectSection* autoConnectSection() const { return autoConnectSection_; }
  BiometricLockTile* biometricTile() const { return biometric_; }
  DiagnosticsTile* diagnosticsTile() const { return diagnostics_; }
  ThemeSelector* themeSelector() const { return theme_; }
  SettingsDestructiveTile* signOutTile() const { return signOut_; }
  SettingsDestructiveTile* deleteAccountTile() const { return deleteAccount_; }

  // The titles of the rows and section headers now shown, top to bottom;
  // the self-contained tiles by their own rows.
  QStringList shownTitles() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showTitle();
  void retranslate();
  void showState(const SettingsState& state);
  void buildList(const SettingsState& state);
  void placeAutoConnectSection(bool wanted);
  SettingsNavTile* addNav(QVBoxLayout* column, toolkit::ui::Glyph glyph, const QString& title, std::function<void()> onTap);
  void push(const QString& location);
  void signOut();
  void deleteAccount();

  std::shared_ptr<SettingsBloc> bloc_;
  toolkit::ui::Router& router_;
  PageNavigation navigation_;
  SettingsScreenParts parts_;
  QLabel* title_;
  toolkit::ui::CircularProgress* spinner_;
  QScrollArea* scroller_;
  QVBoxLayout* vpnColumn_ = nullptr;
  SettingsToggleTile* killSwitch_ = nullptr;
  SettingsToggleTile* splitTunneling_ = nullptr;
  SettingsNavTile* chooseApps_ = nullptr;
  SettingsToggleTile* autoConnect_ = nullptr;
  AutoConnectSection* autoConnectSection_ = nullptr;
  BiometricLockTile* biometric_ = nullptr;
  SettingsToggleTile* notifications_ = nullptr;
  DiagnosticsTile* diagnostics_ = nullptr;
  ThemeSelector* theme_ = nullptr;
  SettingsDestructiveTile* signOut_ = nullptr;
  SettingsDestructiveTile* deleteAccount_ = nullptr;
  // The list's rows and headers, top to bottom.
  std::vector<QWidget*> rows_;
  StateSubscription subscription_;
};

}  // namespace morvane
