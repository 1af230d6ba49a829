#pragma once

#include <QCoroTask>

namespace morvane {

// Fills serviceLocator with the app's long-lived objects, in a fixed order.
QCoro::Task<> registerServices();

}  // namespace morvane
