#pragma once

#include <QCoroTask>
#include <exception>
#include <optional>
#include <string>

#include "app/privacy/crash_consent.h"
#include "toolkit/foundation/framework_error.h"
#include "toolkit/plugins/push_crash_kit.h"

namespace morvane {

// Hook for errors while building, laying out or painting views: the toolkit's
// usual report, then a fatal crash report.
void recordFrameworkError(const toolkit::FrameworkErrorDetails& details);

// Hook for uncaught errors of the event loop: a fatal crash report. Returns
// true: the error is handled.
bool recordPlatformError(std::exception_ptr error, const std::string& stack);

void registerBackgroundPushHandler();

// Messages that arrive in the background need no work here.
QCoro::Task<> firebaseBackgroundHandler(const toolkit::PushMessage& message);

}  // namespace morvane
