/*
 * Leads one update from check to result: fetch the offer, ask the user, download behind a progress
 * dialog, show any error. Each step is awaited in turn, and `context` is tested again after each
 * wait, since the widget may have been destroyed meanwhile.
 */
#include "app/update/startup_update_check.h"

#include <memory>

#include "app/update/update_dialogs.h"
#include "toolkit/ui/overlay/snack_bar_host.h"

namespace morvane {
namespace {

const QColor kDarkRed = QColor::fromRgb(0xB71C1C);

}  // namespace

QCoro::Task<> runStartupUpdateCheck(QPointer<QWidget> context, UpdaterOptions options) {
  // Lives in the coroutine's frame, so it lasts through both the check and the install.
  Updater updater(std::move(options));
  // Tasks and callbacks are named outside the co_awaits: g++ 12 mishandles
  // temporaries made inside one.
  QCoro::Task<std::optional<UpdateInfo>> checking = updater.checkForUpdate();
  const std::optional<UpdateInfo> info = co_await std::move(checking);
  if (!info || !context) co_return;
  QCoro::Task<std::optional<bool>> asking = UpdateAvailableDialog::ask(context, *info);
  const std::optional<bool> answer = co_await std::move(asking);
  // Covers "Later" (false) as well as a dismissed dialog (none).
  if (answer != true || !context) co_return;

  // Shared by the dialog and the callback, so a late report still finds it after the dialog's
  // widget is gone.
  auto progress = std::make_shared<UpdateProgress>();
  const toolkit::ui::ModalCloser<bool> progressDialog = UpdateProgressDialog::open(context, progress);
  std::function<void(double)> follow = [progress](double fraction) { progress->set(fraction); };
  QCoro::Task<std::optional<QString>> installing = updater.installUpdate(*info, std::move(follow));
  const std::optional<QString> error = co_await std::move(installing);
  // Closed also when the screen is gone: nothing else could close it.
  progressDialog.dismiss();
  if (!context) co_return;
  if (error) toolkit::ui::showSnackBar(context, {*error, kDarkRed, std::chrono::seconds(4)});
}

QCoro::Task<> runStartupUpdateCheck(QPointer<QWidget> context) {
  return runStartupUpdateCheck(std::move(context), UpdaterOptions::fromConfig());
}

}  // namespace morvane
