#pragma once

#include <QLocale>
#include <QString>

namespace toolkit::ui {

// Shows the whole user interface in the locale's language from now on: the
// toolkit's own texts (ToolkitL10n::current()) and Qt's (a text field's
// context menu and the like), read from Qt's translations for that
// language when the system has them (Debian: qt6-translations-l10n). Every
// widget then gets a LanguageChange event. Qt's texts stay English for a
// language Qt has no translation of.
void setUiLanguage(const QLocale& locale);

// The name of the file of Qt's own texts for the locale ("qtbase_de"): the
// region Qt's files are written for where there is more than one (Brazilian
// Portuguese, simplified Chinese, as the app's texts are).
QString qtTranslationName(const QLocale& locale);

}  // namespace toolkit::ui
