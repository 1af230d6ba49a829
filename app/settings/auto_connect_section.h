#pragma once

#include <QWidget>
#include <memory>

#include "app/settings/auto_connect_choice.h"
#include "app/settings/settings_gates.h"

namespace toolkit::ui {
class ListRow;
}

namespace morvane {

class SettingsToggleTile;
class VpnPlatformService;

// The auto-connect switches the flags allow ("Reconnect on Restart", on
// Wi-Fi, on mobile data) and "Always-on VPN", which opens the desktop's
// network settings. Empty until the stored switches are read. A switch
// moves at once, stores all three and tells the host; switching one on
// also makes sure the host may keep the app running in the background,
// asking the user when it may not.
class AutoConnectSection final : public QWidget {
  Q_OBJECT

 public:
  AutoConnectSection(SettingsGates gates, std::shared_ptr<VpnPlatformService> vpn, QWidget* parent = nullptr);

  bool isLoaded() const { return loaded_; }
  AutoConnectChoice choice() const { return choice_; }

  // Null where the flags leave them out, or until loaded.
  SettingsToggleTile* bootToggle() const { return boot_; }
  SettingsToggleTile* wifiToggle() const { return wifi_; }
  SettingsToggleTile* mobileToggle() const { return mobile_; }
  toolkit::ui::ListRow* alwaysOnRow() const { return alwaysOn_; }

 private:
  void showLoaded(AutoConnectChoice choice);
  void change(bool AutoConnectChoice::*field, bool value);
  void openVpnSettings();

  SettingsGates gates_;
  std::shared_ptr<VpnPlatformService> vpn_;
  AutoConnectChoice choice_;
  bool loaded_ = false;
  SettingsToggleTile* boot_ = nullptr;
  SettingsToggleTile* wifi_ = nullptr;
  SettingsToggleTile* mobile_ = nullptr;
  toolkit::ui::ListRow* alwaysOn_ = nullptr;
};

}  // namespace morvane
