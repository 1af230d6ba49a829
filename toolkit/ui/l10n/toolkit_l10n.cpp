/*
 * Picks the class of texts for a locale by its language alone, so de_CH and de_DE both give
 * German, and hands the caller a new object to own.
 */
#include "toolkit/ui/l10n/toolkit_l10n.h"

#include "toolkit/ui/l10n/toolkit_l10n_tables.h"

namespace toolkit::ui {

std::unique_ptr<ToolkitL10n> ToolkitL10n::of(const QLocale& locale) {
  switch (locale.language()) {
    case QLocale::Arabic:
      return std::make_unique<ToolkitL10nAr>();
    case QLocale::German:
      return std::make_unique<ToolkitL10nDe>();
    case QLocale::Spanish:
      return std::make_unique<ToolkitL10nEs>();
    case QLocale::French:
      return std::make_unique<ToolkitL10nFr>();
    case QLocale::Hindi:
      return std::make_unique<ToolkitL10nHi>();
    case QLocale::Portuguese:
      return std::make_unique<ToolkitL10nPt>();
    case QLocale::Russian:
      return std::make_unique<ToolkitL10nRu>();
    case QLocale::Chinese:
      return std::make_unique<ToolkitL10nZh>();
    // English has no case of its own: it lands here together with languages that have no class,
    // such as Italian, so the result is never null.
    default:
      return std::make_unique<ToolkitL10nEn>();
  }
}

}  // namespace toolkit::ui
