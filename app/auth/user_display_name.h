#pragma once

#include <QString>

#include "app/auth/user.h"

namespace morvane {

// The name the app shows for the user: first and last name, each trimmed,
// the non-empty ones joined by one space; else the trimmed user name; else
// the e-mail address up to its first at sign (all of it without one).
QString userDisplayName(const User& user);

}  // namespace morvane
