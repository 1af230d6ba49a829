/*
 * Supplies the shared list page with a card for each device in the settings state and handles
 * removal. A card's remove action starts a detached task that asks first and calls the bloc only
 * after a yes.
 */
#include "app/account/devices_screen.h"

#include <QPointer>

#include "app/account/account_dialogs.h"
#include "app/account/account_empty_view.h"
#include "app/account/account_texts.h"
#include "app/account/device_card.h"
#include "app/l10n/app_l10n.h"
#include "app/l10n/current_app_l10n.h"
#include "app/settings/settings_bloc.h"
#include "app/shell/state/spawn_detached.h"

namespace morvane {
namespace {

constexpr toolkit::ui::Glyph kDevicesGlyph{0xe1b1};

// Parameters are held by value because the task outlives the click: the bloc stays alive while the
// dialog is open.
QCoro::Task<> removeAfterYes(QPointer<QWidget> screen, std::shared_ptr<SettingsBloc> bloc, Device device) {
  const bool yes = co_await showRemoveDeviceDialog(screen, device.name);
  if (yes) co_await bloc->removeDevice(device.id);
}

}  // namespace

DevicesScreen::DevicesScreen(std::shared_ptr<SettingsBloc> bloc, toolkit::ui::Router& router, QWidget* parent)
    : AccountListPage(std::move(bloc), router, &AppL10n::devices,
                      new AccountEmptyView(kDevicesGlyph, &AppL10n::noDevicesRegistered), nullptr, parent) {
  // A virtual call from the base constructor would not reach this class's itemsOf.
  follow();
}

AccountListPage::Items DevicesScreen::itemsOf(const SettingsState& state) {
  Items items{.count = qsizetype(state.devices.size()), .countLine = deviceCountLine(qsizetype(state.devices.size()))};
  for (const Device& device : state.devices) {
    // The device is copied into the callback, which may run long after this loop.
    items.cards.push_back(new DeviceCard(device, [this, device] { askToRemove(device); }));
    items.ids.push_back(device.id);
  }
  return items;
}

void DevicesScreen::askToRemove(const Device& device) { spawnDetached(removeAfterYes(this, bloc(), device)); }

}  // namespace morvane

#include "moc_devices_screen.cpp"
