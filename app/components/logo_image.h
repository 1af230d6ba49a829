#pragma once

#include <QImage>

namespace morvane {

// The logo picture from the app's resources, or a null image when the build
// ships none. The logos and the avatar try it first and draw their own
// stand-ins without it; they take the picture as an argument so that tests
// can hand them one.
QImage loadLogoImage();

}  // namespace morvane
