#pragma once

#include <QLocale>
#include <QStringList>
#include <optional>

namespace morvane {

// The one of the app's languages to show: the chosen locale when there is
// one, else the system's languages in the user's order; the first whose
// language the app has wins, country and script aside. English when none
// matches: a reader who cannot read the texts could not find the language
// setting either.
QLocale resolveAppLocale(const std::optional<QLocale>& chosen, const QStringList& systemLanguages);

}  // namespace morvane
