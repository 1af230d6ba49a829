#pragma once

#include <QCoroTask>

namespace morvane {

// Runs `task` to its end with nobody awaiting it. What it throws goes to
// toolkit::reportUncaughtError: QCoro drops the exception of a task nobody awaits.
void spawnDetached(QCoro::Task<> task);

}  // namespace morvane
