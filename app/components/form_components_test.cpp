/*
 * Checks a text field, a terms row and a logo by typing and clicking in a shown window, then
 * reading back their state, their reports or their painted pixels. Each test builds its widgets in
 * the fixture's window and calls show() before it sends events. Where a control takes input, its
 * accessible role and name are checked next to its behaviour. The logo tests compare rendered
 * pictures, with advance() moving time on between them.
 */
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/components/app_text_field.h"
#include "app/components/brand_logo.h"
#include "app/components/component_colours.h"
#include "app/components/components_test_fixture.h"
#include "app/components/terms_checkbox_row.h"
#include "toolkit/ui/controls/check_box.h"
#include "toolkit/ui/controls/icon_button.h"

namespace morvane {
namespace {

using FormComponentsTest = ComponentsTest;

TEST_F(FormComponentsTest, APasswordFieldStartsHiddenAndItsGreyToggleShowsTheText) {
  auto* layout = new QVBoxLayout(&window);
  auto* field = new AppTextField({.label = "Password", .obscure = true, .inputAction = AppTextField::InputAction::Done},
                                 &window);
  layout->addWidget(field);
  show();
  // Typed while hidden and read back at the end, so the test also shows that the toggle leaves the
  // text alone.
  QTest::keyClicks(field->lineEdit(), "s3cret");
  EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Password);
  toolkit::ui::IconButton* toggle = field->obscureToggle();
  ASSERT_NE(toggle, nullptr);
  // The glyph tells the present state, not what a click would do: visibilityOff while the text is
  // hidden.
  EXPECT_EQ(toggle->glyph(), toolkit::ui::glyphs::visibilityOff);
  QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
  EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(toggle->glyph(), toolkit::ui::glyphs::visibility);
  EXPECT_EQ(field->text(), "s3cret");
}

// "ada" has no '@', so validate() returns false and keeps the validator's message as the error.
// Return still submits once after that, so submitting doesn't wait for a valid text.
TEST_F(FormComponentsTest, AnEmailFieldHasNoToggleRunsItsValidatorAndSubmits) {
  auto* layout = new QVBoxLayout(&window);
  int submitted = 0;
  auto* field = new AppTextField({.label = "Email",
                                  .keyboardType = AppTextField::KeyboardType::EmailAddress,
                                  .validator = [](const QString& text) -> std::optional<QString> {
                                    // No value means valid; a string is the error to show.
                                    if (text.contains('@')) return std::nullopt;
                                    return QStringLiteral("Please enter a valid email");
                                  },
                                  .inputAction = AppTextField::InputAction::Done,
                                  .onSubmitted = [&] { ++submitted; }},
                                 &window);
  layout->addWidget(field);
  show();
  // A field that isn't obscured has no toggle, so callers must expect null.
  EXPECT_EQ(field->obscureToggle(), nullptr);
  EXPECT_TRUE(field->lineEdit()->inputMethodHints() & Qt::ImhEmailCharactersOnly);
  QTest::keyClicks(field->lineEdit(), "ada");
  EXPECT_FALSE(field->validate());
  EXPECT_EQ(field->errorText(), "Please enter a valid email");
  QTest::keyClick(field->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(submitted, 1);
  // Asked of the inner line edit, where the typing happens, and named by the field's label.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field->lineEdit());
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::EditableText);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Email");
}

TEST_F(FormComponentsTest, OnlyTheBoxOfTheTermsRowToggles) {
  auto* layout = new QVBoxLayout(&window);
  // Keeps the reported values in order, so a missed or doubled report shows.
  QList<bool> changes;
  auto* label = new QLabel("I agree to the <a href=\"terms\">Terms</a>");
  auto* row = new TermsCheckboxRow(false, [&](bool value) { changes << value; }, label, &window);
  layout->addWidget(row);
  layout->addStretch();
  show();
  toolkit::ui::CheckBox* box = row->checkBox();
  EXPECT_EQ(box->size(), QSize(22, 22));
  EXPECT_EQ(box->checkedColour(), component_colours::accent);
  // At the label's left end, before the link, so this is a click on plain words.
  QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_TRUE(changes.isEmpty());
  QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
  box->setFocus(Qt::TabFocusReason);
  QTest::keyClick(box, Qt::Key_Space);
  // From a start of false, the click gives true and Space gives false again. The outer parentheses
  // keep the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(changes, (QList<bool>{true, false}));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::CheckBox);
  // The label's text without its markup.
  EXPECT_EQ(accessible->text(QAccessible::Name), "I agree to the Terms");
}

using BrandLogoTest = ComponentsTest;

TEST_F(BrandLogoTest, TheBundledAnimationLoopsWhileShownAndStopsWhenHidden) {
  auto* logo = new BrandLogo(188, &window);
  // Without a playable animation the pictures below couldn't differ, so the test stops here.
  ASSERT_TRUE(logo->isAnimated());
  show();
  EXPECT_TRUE(logo->isPlaying());
  const QImage early = picture(*logo);
  advance(std::chrono::milliseconds(700));
  const QImage later = picture(*logo);
  EXPECT_NE(early, later);
  logo->hide();
  EXPECT_FALSE(logo->isPlaying());
  logo->show();
  EXPECT_TRUE(logo->isPlaying());
}

// The sources are tried in turn: animation, picture, drawn shield. The first logo gets data that
// can't be parsed and a picture, the second gets neither; the centre pixel tells which one was
// drawn.
TEST_F(BrandLogoTest, FallsBackToThePictureThenToTheShield) {
  QImage picture(16, 16, QImage::Format_ARGB32);
  picture.fill(Qt::magenta);
  auto* withPicture = new BrandLogo(188, QByteArray("{not lottie"), picture, &window);
  auto* withNothing = new BrandLogo(188, QByteArray(), QImage(), &window);
  // No layout places the two, so both start at the window's origin; this keeps the second clear of
  // the first.
  withNothing->move(0, 260);
  show();
  EXPECT_FALSE(withPicture->isAnimated());
  const QPoint centre = withPicture->rect().center();
  // Qualified because the local image named picture hides the inherited function.
  EXPECT_EQ(ThemedTestWindow::picture(*withPicture).pixelColor(centre), QColor(Qt::magenta));
  EXPECT_EQ(ThemedTestWindow::picture(*withNothing).pixelColor(centre), component_colours::shield);
}

}  // namespace
}  // namespace morvane
