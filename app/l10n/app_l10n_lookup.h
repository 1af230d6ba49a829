#pragma once

#include <QLocale>
#include <memory>

#include "app/l10n/app_l10n.h"

namespace morvane {

// A new object with the texts of the locale's language; country and script do
// not matter ("pt-PT" gets the Brazilian texts, "zh-TW" the simplified ones).
// Throws std::invalid_argument for a language outside the nine.
std::unique_ptr<AppL10n> lookupAppL10n(const QLocale& locale);

}  // namespace morvane
