/*
 * Hands addresses to the desktop through QDesktopServices and returns its answer, behind a
 * process-wide launcher that setUrlLauncher() can swap; null brings this desktop one back.
 */
#include "toolkit/plugins/url_launcher.h"

#include <QDesktopServices>

#include "toolkit/plugins/replaceable_instance.h"

namespace toolkit {
namespace {

class DesktopUrlLauncher final : public UrlLauncher {
 public:
  QCoro::Task<bool> launch(QUrl url) override { co_return QDesktopServices::openUrl(url); }
};

using UrlLauncherInstance = ReplaceableInstance<UrlLauncher, DesktopUrlLauncher>;

}  // namespace

UrlLauncher& urlLauncher() { return UrlLauncherInstance::get(); }

void setUrlLauncher(std::shared_ptr<UrlLauncher> launcher) { UrlLauncherInstance::replace(std::move(launcher)); }

}  // namespace toolkit
