#pragma once

#include "app/account/account_list_page.h"
#include "app/account/device.h"

namespace morvane {

// "/settings/devices": the devices registered with the account, this
// computer marked; any other can be removed after the dialog says yes.
class DevicesScreen final : public AccountListPage {
  Q_OBJECT

 public:
  DevicesScreen(std::shared_ptr<SettingsBloc> bloc, toolkit::ui::Router& router, QWidget* parent = nullptr);

 protected:
  Items itemsOf(const SettingsState& state) override;

 private:
  void askToRemove(const Device& device);
};

}  // namespace morvane
