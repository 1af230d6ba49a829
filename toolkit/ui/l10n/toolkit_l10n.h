#pragma once

#include <QLocale>
#include <QString>
#include <memory>

namespace toolkit::ui {

// The texts the toolkit's own components show or tell assistive tools, in
// one language: one accessor per text. The languages are ToolkitL10nAr ...
// ToolkitL10nZh, made from the translation files in translations/ when the
// toolkit is built; a language outside them gets the English texts.
class ToolkitL10n {
 public:
  virtual ~ToolkitL10n() = default;

  // The texts of the language the user interface shows now (setUiLanguage);
  // English until one is set.
  static const ToolkitL10n& current();

  // A new object with the texts of the locale's language; country and script
  // do not matter.
  static std::unique_ptr<ToolkitL10n> of(const QLocale& locale);

  virtual QString showPassword() const = 0;
  virtual QString hidePassword() const = 0;
  virtual QString clearText() const = 0;
  virtual QString navigationMenu() const = 0;
  virtual QString dialog() const = 0;
  virtual QString bottomSheet() const = 0;

 protected:
  ToolkitL10n() = default;
};

}  // namespace toolkit::ui
