/*
 * Holds the language of the process in one place: the toolkit's texts, read through
 * ToolkitL10n::current(), and a translator for Qt's texts, if one could be loaded. setUiLanguage
 * replaces both and then tells the application, which must already exist.
 */
#include "toolkit/ui/l10n/ui_language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "toolkit/ui/l10n/toolkit_l10n.h"

namespace toolkit::ui {
namespace {

struct UiLanguage {
  // Filled from the start, so current() has texts to return before any language is set.
  std::unique_ptr<ToolkitL10n> texts = ToolkitL10n::of(QLocale(QLocale::English));
  std::unique_ptr<QTranslator> qtTexts;
};

UiLanguage& uiLanguage() {
  static UiLanguage language;
  return language;
}

}  // namespace

// The reference dies with the next setUiLanguage, which replaces the object behind it, so callers
// should not keep it.
const ToolkitL10n& ToolkitL10n::current() { return *uiLanguage().texts; }

QString qtTranslationName(const QLocale& locale) {
  QString name = QLocale::languageToCode(locale.language(), QLocale::ISO639Part1);
  if (locale.language() == QLocale::Portuguese) name = QStringLiteral("pt_BR");
  if (locale.language() == QLocale::Chinese) name = QStringLiteral("zh_CN");
  return QStringLiteral("qtbase_") + name;
}

void setUiLanguage(const QLocale& locale) {
  UiLanguage& language = uiLanguage();
  // Must come before any LanguageChange goes out, since a handler that reads current() has to find
  // the new texts.
  language.texts = ToolkitL10n::of(locale);
  auto qtTexts = std::make_unique<QTranslator>();
  if (!qtTexts->load(qtTranslationName(locale), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    qtTexts.reset();
  }
  // The old translator leaves the application before the assignment below destroys it.
  if (language.qtTexts) QCoreApplication::removeTranslator(language.qtTexts.get());
  if (qtTexts) QCoreApplication::installTranslator(qtTexts.get());
  language.qtTexts = std::move(qtTexts);
  // Also when Qt's texts stay as they were: the toolkit's own have changed.
  // The application hands it on to every window.
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
}

}  // namespace toolkit::ui
