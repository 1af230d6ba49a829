#pragma once

#include <QString>

namespace morvane {

// A new password's rule: at least eight characters, none of them a line
// break, holding a lower-case letter a-z, an upper-case letter A-Z and a
// digit 0-9.
bool passwordRule(const QString& password);

}  // namespace morvane
