#pragma once

#include <QCoroTask>

namespace morvane {

// The app's start-up, each step awaited before the next; it ends when the
// root view has been handed to the toolkit.
QCoro::Task<> main();

}  // namespace morvane
