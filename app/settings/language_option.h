#pragma once

#include <QLocale>
#include <QString>
#include <vector>

namespace morvane {

// One language the language sheet offers.
struct LanguageOption {
  QString code;
  QString englishName;
  QString nativeName;

  bool operator==(const LanguageOption&) const = default;
};

// The sheet's languages, in the order it lists them.
const std::vector<LanguageOption>& languageOptions();

// The locale's language as a code in its current form: Qt's table turns
// retired codes into today's ("iw" is "he", "in" is "id"); country and
// script are dropped.
QString canonicalLanguageCode(const QLocale& locale);

}  // namespace morvane
