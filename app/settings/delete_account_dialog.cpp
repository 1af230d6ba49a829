/*
 * Asks for the password before an account is deleted and hands it back as an optional string. Both
 * buttons settle the dialog through copies of one closer, and the coroutine that opened it resumes
 * with that result. Nothing here checks the password or deletes anything; that is left to the
 * caller.
 */
#include "app/settings/delete_account_dialog.h"

#include <QLineEdit>

#include "app/components/component_colours.h"
#include "app/l10n/app_l10n.h"
#include "app/l10n/current_app_l10n.h"
#include "app/settings/settings_dialog_content.h"
#include "app/settings/settings_look.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/text_button.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/overlay/dialog.h"

namespace morvane {

std::unique_ptr<QWidget> deleteAccountDialogContent(toolkit::ui::ModalCloser<QString> closer) {
  // There is no widget here to look texts up from, so they come from the current instance;
  // showDeleteAccountDialog asks its anchor instead.
  const AppL10n& texts = CurrentAppL10n::instance().texts();
  auto content = std::make_unique<SettingsDialogContent>(texts.deleteAccount(), texts.deleteAccountWarning());
  auto* password = new toolkit::ui::TextField;
  password->setObjectName(QStringLiteral("confirmPassword"));
  password->setLabel(texts.confirmPassword());
  password->lineEdit()->setEchoMode(QLineEdit::Password);
  content->addExtra(password);
  auto* cancel = new toolkit::ui::TextButton(texts.cancel());
  auto* remove = new toolkit::ui::TextButton(texts.deleteAction());
  remove->setColour(component_colours::danger);
  QObject::connect(cancel, &QAbstractButton::clicked, [closer] { closer.dismiss(); });
  // The text is read at the click, not when the dialog is built. An empty field still closes with
  // a value, so a present result does not mean that something was typed.
  QObject::connect(remove, &QAbstractButton::clicked,
                   [closer, password] { closer.close(password->text()); });
  content->addButton(cancel);
  content->addButton(remove);
  return content;
}

QCoro::Task<std::optional<QString>> showDeleteAccountDialog(QWidget* anchor) {
  toolkit::ui::DialogOptions options;
  options.accessibleName = AppL10n::of(anchor).deleteAccount();
  options.background = AppColors::of(anchor).surface;
  auto dialog = toolkit::ui::showDialog<QString>(anchor, deleteAccountDialogContent, options);
  co_return co_await std::move(dialog);
}

}  // namespace morvane
