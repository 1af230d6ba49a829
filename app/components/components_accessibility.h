#pragma once

#include <QString>

class QWidget;

namespace morvane {

// Registers the accessible interfaces that give the app's painted components
// their roles and states (the logos and the avatar as graphics, the primary
// button busy while loading, the focus wrappers as buttons with a press
// action). Their constructors call it; later calls do nothing.
void installComponentsAccessibility();

// The product's name, the logos' accessible name in every language.
QString brandName();

// What a screen reader should say for a view: its accessible name, else the
// plain text of a label (rich text stripped), else the same of its first
// child that has one.
QString spokenTextOf(const QWidget* view);

}  // namespace morvane
