#pragma once

#include <QCoroTask>

#include "app/shell/page_navigation.h"

namespace morvane {

// Records that the onboarding was seen (the write is started, not awaited)
// and, while the onboarding is still shown, goes on to "/login".
QCoro::Task<> finishOnboarding(PageNavigation navigation);

}  // namespace morvane
