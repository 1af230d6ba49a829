#pragma once

#include <QString>

namespace morvane {

// Registers the accessible interfaces that give the app's painted components
// their roles (the logos and the avatar as graphics, the focus wrappers as
// buttons). Their constructors call it; later calls do nothing.
void installComponentsAccessibility();

// The product's name, the logos' accessible name in every language.
QString brandName();

}  // namespace morvane
