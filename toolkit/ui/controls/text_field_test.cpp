/*
 * Drives text fields with simulated clicks and keys in a shown window and checks errors, focus,
 * masking, geometry and colours. The fixture builds a sign-in form in which a click on the button,
 * or Enter in the password field, runs form.validate() and appends the outcome to results. The
 * window gives the email field the focus when it opens, so tests that need its label at rest click
 * the password field first.
 */
#include "toolkit/ui/controls/text_field.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "toolkit/ui/controls/controls_test_fixture.h"
#include "toolkit/ui/controls/filled_button.h"
#include "toolkit/ui/controls/form.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/controls/text_field_geometry.h"

namespace toolkit::ui {
namespace {

using namespace std::chrono_literals;

std::optional<QString> required(const QString& text) {
  // Trimming makes a text of nothing but spaces count as missing; atLeastSix() does not trim.
  if (text.trimmed().isEmpty()) return QStringLiteral("Required");
  return std::nullopt;
}

std::optional<QString> atLeastSix(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("Required");
  if (text.size() < 6) return QStringLiteral("Too short");
  return std::nullopt;
}

// A sign-in form: two fields and a submit button, validated on submit.
class FormTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    auto* layout = new QVBoxLayout(&window);
    email = new TextField;
    email->setLabel(QStringLiteral("Email"));
    email->setValidator(required);
    email->setInputAction(TextField::InputAction::Next);
    password = new TextField;
    password->setLabel(QStringLiteral("Password"));
    password->setObscure(true);
    password->setValidator(atLeastSix);
    submit = new FilledButton(QStringLiteral("Sign in"));
    // Adding the widgets to the window's layout makes them its children, so the window deletes
    // them and the raw pointers below do not own anything.
    layout->addWidget(email);
    layout->addWidget(password);
    layout->addWidget(submit);
    form.addField(email);
    form.addField(password);
    auto validate = [this] { results.push_back(form.validate()); };
    QObject::connect(submit, &QAbstractButton::clicked, validate);
    // Only the password field's submitted() is connected. Enter in the email field moves the focus
    // and leaves results untouched.
    QObject::connect(password, &TextField::submitted, validate);
    show();
  }

  void clickSubmit() { QTest::mouseClick(submit, Qt::LeftButton); }

  TextField* email = nullptr;
  TextField* password = nullptr;
  FilledButton* submit = nullptr;
  Form form;
  // One entry for each validation, in order, so a test can tell both how often the form was
  // validated and with what outcome.
  std::vector<bool> results;
};

TEST_F(FormTest, SubmitShowsEachErrorUnderItsFieldAndFocusesTheFirstInvalidOne) {
  // Takes the focus away from the email field, so that finding it there at the end proves the
  // submit moved it.
  QTest::mouseClick(password->lineEdit(), Qt::LeftButton);
  QTest::keyClicks(password->lineEdit(), QStringLiteral("abc"));

  clickSubmit();

  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(email->errorText(), QStringLiteral("Required"));
  EXPECT_EQ(password->errorText(), QStringLiteral("Too short"));
  EXPECT_TRUE(email->lineEdit()->hasFocus());
  // The error line takes room under its own field.
  EXPECT_GT(email->height(), submit->height());
  EXPECT_EQ(email->lineEdit()->accessibleDescription(), QStringLiteral("Required"));
}

TEST_F(FormTest, ALongErrorTakesAsManyLinesAsItNeedsUnderItsField) {
  // Narrow enough that the long sentence below has to wrap.
  window.resize(260, 400);
  const auto heightWith = [&](const QString& error) {
    email->setErrorText(error);
    // updateGeometry() makes the layout run from a posted event, so the new height is there only
    // after the events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(email->height(), email->heightForWidth(email->width()));
    return email->height();
  };
  const int none = heightWith({});
  const int oneLine = heightWith(QStringLiteral("Required"));
  const QString sentence =
      QStringLiteral("Use 8+ characters with an uppercase letter, a lowercase letter, and a number");
  const int long_ = heightWith(sentence);
  // With one line of error the field grows by the gap and the line, so taking both the bare height
  // and the gap away leaves the line's height.
  const int line = oneLine - none - int(TextFieldGeometry::kErrorGap);
  EXPECT_GE(long_, oneLine + line) << "more than one line at this width";

  // Ink in the last lines: nothing of the message is cut off.
  const QImage shown = email->grab().toImage();
  // The bottom-left pixel serves as the background, and a pixel that differs from it counts as
  // ink.
  const QColor background = shown.pixelColor(0, shown.height() - 1);
  bool inkBelowTheFirstLine = false;
  // Starts at the height the field has with a one-line error, so ink found from here down belongs
  // to the further lines.
  for (int y = oneLine; y < shown.height() && !inkBelowTheFirstLine; ++y) {
    for (int x = 0; x < shown.width() && !inkBelowTheFirstLine; ++x) {
      inkBelowTheFirstLine = shown.pixelColor(x, y) != background;
    }
  }
  EXPECT_TRUE(inkBelowTheFirstLine);
  EXPECT_EQ(email->lineEdit()->accessibleDescription(), sentence);
}

TEST_F(FormTest, FixedInputClearsItsErrorOnTheNextSubmitOnly) {
  clickSubmit();
  ASSERT_EQ(email->errorText(), QStringLiteral("Required"));

  QTest::keyClicks(email->lineEdit(), QStringLiteral("someone@example.org"));
  // No validation while typing.
  EXPECT_EQ(email->errorText(), QStringLiteral("Required"));

  clickSubmit();
  EXPECT_EQ(email->errorText(), QString());
  EXPECT_EQ(password->errorText(), QStringLiteral("Required"));
  EXPECT_TRUE(password->lineEdit()->hasFocus());

  QTest::keyClicks(password->lineEdit(), QStringLiteral("secret1"));
  QTest::keyClick(password->lineEdit(), Qt::Key_Return);

  // The entries come from the first click, the second click with the password still empty, and
  // Enter with both fields valid.
  EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(password->errorText(), QString());
  EXPECT_EQ(password->lineEdit()->accessibleDescription(), QString());
}

TEST_F(FormTest, NextMovesFromTheFieldToTheNextOneAndDoneSubmits) {
  QSignalSpy emailSubmitted(email, &TextField::submitted);
  QTest::mouseClick(email->lineEdit(), Qt::LeftButton);
  QTest::keyClick(email->lineEdit(), Qt::Key_Return);

  EXPECT_EQ(emailSubmitted.count(), 1);
  EXPECT_TRUE(password->lineEdit()->hasFocus());
  // Moving on with Next must not validate the form.
  EXPECT_TRUE(results.empty());

  // Key_Enter is the keypad's key, while Key_Return was used above; the field has to treat both
  // alike.
  QTest::keyClick(password->lineEdit(), Qt::Key_Enter);
  EXPECT_EQ(results, std::vector<bool>{false});
  // Done keeps the focus where the form put it: the first invalid field.
  EXPECT_TRUE(email->lineEdit()->hasFocus());
}

TEST_F(FormTest, ObscuredFieldHidesItsTextUntilTheToggleShowsIt) {
  QTest::mouseClick(password->lineEdit(), Qt::LeftButton);
  QTest::keyClicks(password->lineEdit(), QStringLiteral("hunter2"));

  ASSERT_TRUE(password->isObscured());
  EXPECT_EQ(password->text(), QStringLiteral("hunter2"));
  // One bullet for each of the seven characters typed.
  EXPECT_EQ(password->lineEdit()->displayText(), QString(7, QChar(0x2022)));
  QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(password->lineEdit());
  EXPECT_TRUE(entry->state().passwordEdit);
  // Assistive technology must not be able to read the hidden text either.
  EXPECT_FALSE(entry->text(QAccessible::Value).contains(QStringLiteral("hunter2")));

  IconButton* toggle = password->obscureToggle();
  ASSERT_NE(toggle, nullptr);
  // The name tells what a click will do, while the glyph shows the present state, so the two
  // change in opposite senses.
  EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Show password"));
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_EQ(password->lineEdit()->displayText(), QStringLiteral("hunter2"));
  EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Hide password"));
  EXPECT_EQ(toggle->glyph(), glyphs::visibility);

  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_EQ(password->lineEdit()->displayText(), QString(7, QChar(0x2022)));
  EXPECT_EQ(toggle->glyph(), glyphs::visibilityOff);
}

TEST_F(FormTest, LabelFloatsWhileTheFieldHasFocusOrText) {
  // The window gave the first field the focus when it came up.
  QTest::mouseClick(password->lineEdit(), Qt::LeftButton);
  EXPECT_FALSE(email->isLabelFloating());
  QTest::mouseClick(email->lineEdit(), Qt::LeftButton);
  EXPECT_TRUE(email->isLabelFloating());

  // Tab takes the focus from a field that is still empty, so neither reason to float remains.
  QTest::keyClick(email->lineEdit(), Qt::Key_Tab);
  EXPECT_FALSE(email->isLabelFloating());

  // Set without giving the focus back: text alone has to float the label.
  email->setText(QStringLiteral("x"));
  EXPECT_TRUE(email->isLabelFloating());
}

TEST_F(FormTest, HintShowsOnlyOnceTheLabelHasFloated) {
  // With the focus still in the email field its label would be floating, and the hint would show
  // at once.
  QTest::mouseClick(password->lineEdit(), Qt::LeftButton);
  email->setHint(QStringLiteral("name@example.org"));
  EXPECT_EQ(email->lineEdit()->placeholderText(), QString());
  QTest::mouseClick(email->lineEdit(), Qt::LeftButton);
  EXPECT_EQ(email->lineEdit()->placeholderText(), QStringLiteral("name@example.org"));
}

TEST_F(FormTest, ClearableFieldShowsItsClearButtonOnlyWhileItHoldsText) {
  email->setClearable(true);
  IconButton* clear = email->clearButton();
  ASSERT_NE(clear, nullptr);
  EXPECT_FALSE(clear->isVisible());
  // Taken while the button is hidden, so the later comparison shows that the input gives up room
  // for it.
  const int emptyWidth = email->lineEdit()->width();

  QTest::mouseClick(email->lineEdit(), Qt::LeftButton);
  QTest::keyClicks(email->lineEdit(), QStringLiteral("ber"));
  EXPECT_TRUE(clear->isVisible());
  EXPECT_LT(email->lineEdit()->width(), emptyWidth);
  EXPECT_EQ(clear->accessibleName(), QStringLiteral("Clear text"));

  QSignalSpy changed(email, &TextField::textChanged);
  QTest::mouseClick(clear, Qt::LeftButton);
  EXPECT_EQ(email->text(), QString());
  // The click must report the change exactly once, with the now empty text.
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toString(), QString());
  EXPECT_FALSE(clear->isVisible());
  // The click went to the button, yet typing can go on in the field.
  EXPECT_TRUE(email->lineEdit()->hasFocus());
}

TEST_F(FormTest, MirroredFieldPutsItsToggleAtTheLeft) {
  window.setLayoutDirection(Qt::RightToLeft);
  QCoreApplication::processEvents();
  const QRect toggle = password->obscureToggle()->geometry();
  const QRect input = password->lineEdit()->geometry();
  EXPECT_LT(toggle.right(), input.left());

  // Switching back checks that the children are placed afresh for either direction and not
  // mirrored just once.
  window.setLayoutDirection(Qt::LeftToRight);
  QCoreApplication::processEvents();
  EXPECT_GT(password->obscureToggle()->geometry().left(), password->lineEdit()->geometry().right());
}

TEST_F(FormTest, TypedTextTakesTheColourOfTheShownTheme) {
  // Kept to check at the end that returning to the dark theme restores the very same colour.
  const QColor dark = theme().textField.text.colour;
  ThemeData light = ThemeData::material3(Brightness::Light);
  light.textField.text.colour = QColor(0x12, 0x34, 0x56);
  host->setLightTheme(light);
  host->setMode(ThemeMode::Light);
  // Lets the whole theme change run, so the palette is compared with the final colour and not with
  // one in between.
  advance(ThemeHost::kChangeDuration);
  EXPECT_EQ(email->lineEdit()->palette().color(QPalette::Text), QColor(0x12, 0x34, 0x56));
  host->setMode(ThemeMode::Dark);
  advance(ThemeHost::kChangeDuration);
  EXPECT_EQ(email->lineEdit()->palette().color(QPalette::Text), dark);
}

TEST_F(FormTest, TypedTextFollowsTheTextScale) {
  const int size = email->lineEdit()->font().pixelSize();
  const int height = email->sizeHint().height();
  host->setTextScale(2);
  // Checked without advancing the time: the scale has to reach the line edit's font at once,
  // exactly doubled.
  EXPECT_EQ(email->lineEdit()->font().pixelSize(), 2 * size);
  EXPECT_GT(email->sizeHint().height(), height);
}

}  // namespace
}  // namespace toolkit::ui
