#include "app/settings/battery_optimization_dialog.h"

#include "app/l10n/app_l10n.h"
#include "app/settings/settings_dialog_content.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/text_button.h"
#include "toolkit/ui/overlay/dialog.h"

namespace morvane {

QCoro::Task<bool> showBatteryOptimizationDialog(QWidget* anchor) {
  const AppL10n& texts = AppL10n::of(anchor);
  toolkit::ui::DialogOptions options;
  options.accessibleName = texts.keepAutoConnectReliable();
  options.background = AppColors::of(anchor).surface;
  const std::optional<bool> answer = co_await toolkit::ui::showDialog<bool>(
      anchor,
      [&texts](toolkit::ui::ModalCloser<bool> closer) {
        auto content =
            std::make_unique<SettingsDialogContent>(texts.keepAutoConnectReliable(), texts.backgroundPermissionBody());
        auto* later = new toolkit::ui::TextButton(texts.notNow());
        auto* allow = new toolkit::ui::TextButton(texts.allow());
        QObject::connect(later, &QAbstractButton::clicked, [closer] { closer.close(false); });
        QObject::connect(allow, &QAbstractButton::clicked, [closer] { closer.close(true); });
        content->addButton(later);
        content->addButton(allow);
        return content;
      },
      options);
  co_return answer.value_or(false);
}

}  // namespace morvane
