#pragma once

#include <QString>
#include <QVariant>

namespace toolkit::ui {

// The user's kdeglobals: $XDG_CONFIG_HOME/kdeglobals, else ~/.config/kdeglobals.
QString kdeGlobalsPathOfCurrentUser();

// The [KDE] AnimationDurationFactor of a kdeglobals file as written there;
// invalid when the file or the key is missing.
QVariant readKdeAnimationDurationFactor(const QString& kdeGlobalsPath);

}  // namespace toolkit::ui
