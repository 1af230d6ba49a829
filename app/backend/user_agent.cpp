/*
 * Puts the app's version and the version of the loaded Qt together.
 */
#include "app/backend/user_agent.h"

#include <QtGlobal>

#include "app/backend/app_config.h"

namespace morvane {

QByteArray appUserAgent() {
  return QByteArray("MorvaneVPN/") + AppConfig::kAppVersion + " Qt/" + qVersion();
}

}  // namespace morvane
