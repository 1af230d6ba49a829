#include "app/shell/register_services.h"

#include "app/shell/service_locator.h"

namespace morvane {

QCoro::Task<> registerServices() {
  [[maybe_unused]] ServiceLocator& locator = serviceLocator();
  co_return;
}

}  // namespace morvane
