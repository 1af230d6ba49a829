/*
 * Asks in a modal dialog whether the app may run in the background. The content builder wires two
 * buttons to the closer, and the value passed there becomes the answer that the awaiting function
 * returns.
 */
#include "app/settings/battery_optimization_dialog.h"

#include "app/l10n/app_l10n.h"
#include "app/l10n/current_app_l10n.h"
#include "app/settings/settings_dialog_content.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/text_button.h"
#include "toolkit/ui/overlay/dialog.h"

namespace morvane {

// Gets no widget to look the texts up from, so it takes them from the current-language instance.
// Each button's handler keeps its own copy of the closer.
std::unique_ptr<QWidget> batteryOptimizationDialogContent(toolkit::ui::ModalCloser<bool> closer) {
  const AppL10n& texts = CurrentAppL10n::instance().texts();
  auto content =
      std::make_unique<SettingsDialogContent>(texts.keepAutoConnectReliable(), texts.backgroundPermissionBody());
  auto* later = new toolkit::ui::TextButton(texts.notNow());
  auto* allow = new toolkit::ui::TextButton(texts.allow());
  QObject::connect(later, &QAbstractButton::clicked, [closer] { closer.close(false); });
  QObject::connect(allow, &QAbstractButton::clicked, [closer] { closer.close(true); });
  content->addButton(later);
  content->addButton(allow);
  return content;
}

QCoro::Task<bool> showBatteryOptimizationDialog(QWidget* anchor) {
  toolkit::ui::DialogOptions options;
  options.accessibleName = AppL10n::of(anchor).keepAutoConnectReliable();
  options.background = AppColors::of(anchor).surface;
  auto dialog = toolkit::ui::showDialog<bool>(anchor, batteryOptimizationDialogContent, options);
  const std::optional<bool> answer = co_await std::move(dialog);
  // The answer is empty when the dialog was closed without a button, and that counts as a refusal.
  co_return answer.value_or(false);
}

}  // namespace morvane
