/*
 * Exercises a language change from file names up to widgets on screen: the name of Qt's
 * translation file, Qt's own menu texts, and the names, errors and descriptions that toolkit
 * controls give to assistive tools. Most tests start in English, switch through show() and read
 * the same object again, so a text fixed at construction would be caught. The language is shared
 * by the process, so the fixture puts English back after each test.
 */
#include "toolkit/ui/l10n/ui_language.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <memory>
#include <optional>

#include "toolkit/testing/print_qstring.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/l10n/toolkit_l10n.h"
#include "toolkit/ui/overlay/dialog.h"

namespace toolkit::ui {
namespace {

class UiLanguageTest : public testing::Test {
 protected:
  // Runs even when an ASSERT ends the test early. Delivering the posted events here keeps a change
  // from reaching the next test late.
  ~UiLanguageTest() override {
    setUiLanguage(QLocale(QLocale::English));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  }

  // Changes the language and lets the windows take it, as the event loop does.
  static void show(QLocale::Language language) {
    setUiLanguage(QLocale(language));
    // The application posts the event to its windows instead of sending it, so without this call
    // the widgets would still show the old texts. Null stands for every receiver.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  }

  // Builds a new menu on each call, because the action's text is translated when the menu is made.
  // The caller owns that menu; declared after the field, it is deleted first.
  static QString contextMenuUndo() {
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    // Without the shortcut that follows a tab.
    return menu->actions().value(0)->text().section(u'\t', 0, 0);
  }
};

TEST_F(UiLanguageTest, QtsFilesAreTheOnesOfTheLanguagesRegionWhereThereAreSeveral) {
  // Most regions are dropped, as de_CH gives qtbase_de, while pt_PT and zh_TW must land on the one
  // region used for their language.
  const std::pair<const char*, const char*> cases[] = {
      {"de_CH", "qtbase_de"},    {"ar_EG", "qtbase_ar"},    {"pt_PT", "qtbase_pt_BR"}, {"pt_BR", "qtbase_pt_BR"},
      {"zh_TW", "qtbase_zh_CN"}, {"zh_CN", "qtbase_zh_CN"}, {"hi_IN", "qtbase_hi"},    {"en_US", "qtbase_en"},
  };
  for (const auto& [locale, file] : cases) {
    EXPECT_EQ(qtTranslationName(QLocale(QString::fromLatin1(locale))), QString::fromLatin1(file)) << locale;
  }
}

TEST_F(UiLanguageTest, QtsOwnTextsFollowTheLanguageWhereQtHasThem) {
  // The baseline for the loop: a text that differs from "&Undo" proves something only if it
  // started out as that.
  ASSERT_EQ(contextMenuUndo(), "&Undo");
  // Qt ships no Hindi: its texts stay English there.
  for (const QLocale::Language language : {QLocale::Arabic, QLocale::German, QLocale::Spanish, QLocale::French,
                                           QLocale::Portuguese, QLocale::Russian, QLocale::Chinese}) {
    SCOPED_TRACE(QLocale::languageToString(language).toStdString());
    // Needs Qt's translation files on the machine; where they are missing, the load fails, the
    // text stays "&Undo" and the test fails.
    show(language);
    const QString undo = contextMenuUndo();
    EXPECT_FALSE(undo.isEmpty());
    EXPECT_NE(undo, "&Undo");
  }
  // Comes right after Chinese on purpose of order: a translator left installed from the last round
  // would still show Chinese here.
  show(QLocale::Hindi);
  EXPECT_EQ(contextMenuUndo(), "&Undo");
  show(QLocale::English);
  EXPECT_EQ(contextMenuUndo(), "&Undo");
}

TEST_F(UiLanguageTest, TheToolkitsTextsOnScreenFollowAChangeAtOnce) {
  QWidget window;
  auto* field = new TextField(&window);
  field->setObscure(true);
  auto* search = new TextField(&window);
  search->setClearable(true);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Fetched once and asked again after each change, so the name has to be looked up live, not
  // stored in the interface.
  QAccessibleInterface* toggle = QAccessible::queryAccessibleInterface(field->obscureToggle());
  EXPECT_EQ(toggle->text(QAccessible::Name), "Show password");
  EXPECT_EQ(search->clearButton()->accessibleName(), "Clear text");

  show(QLocale::German);
  EXPECT_EQ(ToolkitL10n::current().showPassword(), "Passwort anzeigen");
  EXPECT_EQ(toggle->text(QAccessible::Name), "Passwort anzeigen");
  EXPECT_EQ(search->clearButton()->accessibleName(), "Text löschen");
  // Showing the password turns the toggle's action round, from show to hide.
  field->setObscured(false);
  EXPECT_EQ(toggle->text(QAccessible::Name), "Passwort verbergen");

  show(QLocale::Hindi);
  // The hiding text, not the showing one: a language change must keep the state the toggle is in.
  EXPECT_EQ(toggle->text(QAccessible::Name), "पासवर्ड छिपाएं");
}

TEST_F(UiLanguageTest, AFieldsErrorFromItsValidatorIsToldAgainInTheNewLanguage) {
  QWidget window;
  auto* validated = new TextField(&window);
  // Any text that differs between languages would do; clearText() serves as the error. It is read
  // inside the validator, so only running the validator again can give the German one.
  validated->setValidator([](const QString&) { return std::optional(ToolkitL10n::current().clearText()); });
  auto* told = new TextField(&window);
  validated->validate();
  // A text set from outside has no validator to ask again, so it must outlast the change as it is.
  told->setErrorText(QStringLiteral("Told by the server"));
  ASSERT_EQ(validated->errorText(), "Clear text");

  show(QLocale::German);
  EXPECT_EQ(validated->errorText(), QString::fromUtf8("Text löschen"));
  EXPECT_EQ(told->errorText(), "Told by the server");
  // Assistive tools meet the error as the description of the inner QLineEdit, which has to change
  // along with errorText().
  EXPECT_EQ(QAccessible::queryAccessibleInterface(validated->findChild<QLineEdit*>())->text(QAccessible::Description),
            QString::fromUtf8("Text löschen"));
}

TEST_F(UiLanguageTest, AnOpenDialogWithoutANameOfItsOwnIsNamedInTheLanguageShown) {
  QWidget root;
  root.resize(400, 400);
  root.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
  // The default options give no name, so the dialog falls back on the toolkit's word for it, which
  // must follow the language while the dialog is open.
  auto* layer = new DialogLayer(&root, DialogOptions{});
  layer->present(std::make_unique<QWidget>());
  EXPECT_EQ(layer->accessibleName(), "Dialog");
  show(QLocale::French);
  EXPECT_EQ(layer->accessibleName(), "Boîte de dialogue");
}

}  // namespace
}  // namespace toolkit::ui
