/*
 * Supplies the fixed list of offered languages, built on the first call and shared by reference
 * afterwards, and reduces a locale to the bare code used to find its entry.
 */
#include "app/settings/language_option.h"

namespace morvane {

const std::vector<LanguageOption>& languageOptions() {
  static const std::vector<LanguageOption> options{
      {"en", "English", "English"},
      {"es", "Spanish", QStringLiteral("Español")},
      {"fr", "French", QStringLiteral("Français")},
      {"de", "German", "Deutsch"},
      {"pt", "Portuguese", QStringLiteral("Português")},
      {"ru", "Russian", QStringLiteral("Русский")},
      {"ar", "Arabic", QStringLiteral("العربية")},
      {"hi", "Hindi", QStringLiteral("हिन्दी")},
      {"zh", "Chinese", QStringLiteral("中文")},
  };
  return options;
}

// A pt_BR locale gives "pt", which matches the Portuguese entry.
QString canonicalLanguageCode(const QLocale& locale) { return QLocale::languageToCode(locale.language()); }

}  // namespace morvane
