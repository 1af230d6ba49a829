/*
 * Reads the logo from the resources compiled into the app.
 */
#include "app/components/logo_image.h"

namespace morvane {

QImage loadLogoImage() { return QImage(QStringLiteral(":/assets/images/logo.png")); }

}  // namespace morvane
