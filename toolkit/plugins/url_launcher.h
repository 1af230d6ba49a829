#pragma once

#include <QCoroTask>
#include <QUrl>
#include <memory>

namespace toolkit {

// Opens web addresses outside the app, in the desktop's browser.
class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;

  // True when the desktop took the address.
  virtual QCoro::Task<bool> launch(QUrl url) = 0;
};

// This platform's launcher; tests may put a fake in its place.
UrlLauncher& urlLauncher();
void setUrlLauncher(std::shared_ptr<UrlLauncher> launcher);

}  // namespace toolkit
