#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/update/updater.h"

namespace morvane {

// The check a screen runs once it has been shown for a while: the offer,
// and on consent the download and install with its progress. Failures
// before the offer are silent; later ones show in a dark red snack bar.
// Once `context` is gone nothing more is shown.
QCoro::Task<> runStartupUpdateCheck(QPointer<QWidget> context, UpdaterOptions options);
QCoro::Task<> runStartupUpdateCheck(QPointer<QWidget> context);

// What the home screen calls: runStartupUpdateCheck, or a stand-in.
using StartupUpdateCheck = std::function<QCoro::Task<>(QPointer<QWidget> context)>;

}  // namespace morvane
