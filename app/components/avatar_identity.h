#pragma once

#include <QColor>
#include <QString>

#include "app/auth/user.h"

namespace morvane {

// Up to two letters for the user's avatar, from the display name split at
// white space: the first letters of the first two words, or the first two
// letters of a single word, upper-cased; "?" without any word.
QString userInitials(const User& user);

// The avatar's colour for an e-mail address: one of six, picked by a hash
// that gives the same colour for the same address on every run and machine.
QColor avatarColour(const QString& email);

// The avatar's gradient end: the colour mixed 25 % towards black.
QColor avatarShade(const QColor& colour);

}  // namespace morvane
