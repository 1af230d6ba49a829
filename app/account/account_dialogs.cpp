/*
 * Builds the contents of two yes-or-no account dialogs and shows them as awaitable questions. A
 * show function passes a builder to ask, which opens the dialog; the builder receives a closer,
 * and the buttons answer through it. Cancel dismisses without a value while the confirming button
 * closes with true, and ask turns a missing value into false. Callers therefore get a plain bool
 * and act only on true.
 */
#include "app/account/account_dialogs.h"

#include "app/components/component_colours.h"
#include "app/l10n/app_l10n.h"
#include "app/l10n/current_app_l10n.h"
#include "app/settings/settings_dialog_content.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/text_button.h"
#include "toolkit/ui/overlay/dialog.h"

namespace morvane {
namespace {

// Both click handlers hold their own copy of the closer, because they run long after this function
// has returned. The buttons are made without a parent and handed to the content by addButton, in
// the order Cancel, then confirm.
std::unique_ptr<QWidget> confirmContent(const QString& title, const QString& body, const QString& confirm,
                                        toolkit::ui::ModalCloser<bool> closer) {
  auto content = std::make_unique<SettingsDialogContent>(title, body);
  auto* cancel = new toolkit::ui::TextButton(CurrentAppL10n::instance().texts().cancel());
  auto* confirming = new toolkit::ui::TextButton(confirm);
  confirming->setColour(component_colours::danger);
  QObject::connect(cancel, &QAbstractButton::clicked, [closer] { closer.dismiss(); });
  QObject::connect(confirming, &QAbstractButton::clicked, [closer] { closer.close(true); });
  content->addButton(cancel);
  content->addButton(confirming);
  return content;
}

QCoro::Task<bool> ask(QWidget* anchor, QString title, toolkit::ui::ModalBuilder<bool> build) {
  toolkit::ui::DialogOptions options;
  options.accessibleName = std::move(title);
  // The surface colour is read from the anchor's theme once, as the dialog opens.
  options.background = AppColors::of(anchor).surface;
  const std::optional<bool> answer = co_await toolkit::ui::showDialog<bool>(anchor, std::move(build), options);
  // A dismissed dialog yields no value, which counts as a refusal: nothing is removed or signed
  // out unless the answer was an explicit true.
  co_return answer.value_or(false);
}

}  // namespace

std::unique_ptr<QWidget> removeDeviceDialogContent(const QString& deviceName, toolkit::ui::ModalCloser<bool> closer) {
  const AppL10n& texts = CurrentAppL10n::instance().texts();
  // For a device called Desk the body reads: Remove "Desk"? It will be signed out of Morvane VPN.
  return confirmContent(texts.removeDevice(),
                        QStringLiteral("Remove \"%1\"? It will be signed out of Morvane VPN.").arg(deviceName),
                        texts.remove(), std::move(closer));
}

std::unique_ptr<QWidget> signOutOthersDialogContent(toolkit::ui::ModalCloser<bool> closer) {
  const AppL10n& texts = CurrentAppL10n::instance().texts();
  return confirmContent(texts.signOutAllDevices(),
                        QStringLiteral("All other sessions will be terminated. You will stay signed in on this device."),
                        texts.signOutAll(), std::move(closer));
}

QCoro::Task<bool> showRemoveDeviceDialog(QWidget* anchor, QString deviceName) {
  // The name is captured by value, so the builder does not depend on this function's parameter,
  // which is gone once the task has been returned.
  return ask(anchor, AppL10n::of(anchor).removeDevice(), [deviceName](toolkit::ui::ModalCloser<bool> closer) {
    return removeDeviceDialogContent(deviceName, std::move(closer));
  });
}

QCoro::Task<bool> showSignOutOthersDialog(QWidget* anchor) {
  return ask(anchor, AppL10n::of(anchor).signOutAllDevices(), signOutOthersDialogContent);
}

}  // namespace morvane
