#include "toolkit/plugins/url_launcher.h"

#include <QDesktopServices>

#include "toolkit/plugins/replaceable_instance.h"

namespace toolkit {
namespace {

class DesktopUrlLauncher final : public UrlLauncher {
 public:
  QCoro::Task<bool> launch(QUrl url) override { co_return QDesktopServices::openUrl(url); }
};

using Instance = ReplaceableInstance<UrlLauncher, DesktopUrlLauncher>;

}  // namespace

UrlLauncher& urlLauncher() { return Instance::get(); }

void setUrlLauncher(std::shared_ptr<UrlLauncher> launcher) { Instance::replace(std::move(launcher)); }

}  // namespace toolkit
