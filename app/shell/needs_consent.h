#pragma once

#include <QCoroTask>

#include "app/privacy/consent_version.h"

namespace morvane {

// True unless the stored terms_accepted is true and the stored
// consent_version is the current one. Preferences that cannot be read count
// as no consent.
QCoro::Task<bool> needsConsent();

}  // namespace morvane
