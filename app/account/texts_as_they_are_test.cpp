/*
 * Checks that text from a server or a user is displayed literally and never drawn as rich text.
 * One test runs a string full of tags through the label-making functions, the other puts such
 * strings into the profile editor and searches all its labels. Both rely on labelsDrawnAsMarkup,
 * which must return an empty list for the widget tree it is given.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>
#include <functional>

#include "app/account/edit_profile_screen.h"
#include "app/auth/sign_in_layout.h"
#include "app/components/centred_label.h"
#include "app/components/components_test_fixture.h"
#include "app/components/legal_links_label.h"
#include "app/components/tv_label.h"
#include "toolkit/testing/markup_labels.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

// A name as a server or a user may send it: markup, were it read as such.
const QString kMarkup = QStringLiteral(R"(<img src="file:///etc/hosts"><h1>Grace</h1> & <b>co</b>)");

// Gives makers with different parameters one signature, so that a single loop can test them; a new
// maker needs only a row in the table.
struct LabelMaker {
  const char* name;
  std::function<QLabel*(const QString& text, QWidget* page)> make;
};

class TextsAsTheyAreTest : public testing::Test, public ThemedTestWindow {};

TEST_F(TextsAsTheyAreTest, EveryLabelMakerShowsItsTextAsItIs) {
  const LabelMaker makers[] = {
      {"centred", [](const QString& text, QWidget* page) { return centredLabel(text, page); }},
      {"tv", [](const QString& text, QWidget* page) { return tvLabel(text, 20, QFont::Normal, Qt::white, page); }},
      {"consent row", [](const QString& text, QWidget* page) { return consentRowLabel(text, page); }},
      {"title", [](const QString& text, QWidget* page) { return titleLabel(text, page); }},
      {"subtitle", [](const QString& text, QWidget* page) { return subtitleLabel(text, page); }},
      {"link", [](const QString& text, QWidget*) { return linkLabel(text); }},
  };
  for (const LabelMaker& maker : makers) {
    SCOPED_TRACE(maker.name);
    QWidget page;
    QLabel* label = maker.make(kMarkup, &page);
    // linkLabel takes no parent, so without this its label would lie outside the searched page and
    // would not be deleted with it.
    label->setParent(&page);
    // QLabel::text() returns the string as it was set in either format, so this check alone would
    // not notice markup being drawn.
    EXPECT_EQ(label->text(), kMarkup);
    EXPECT_EQ(toolkit::labelsDrawnAsMarkup(&page), QStringList{});
  }
}

TEST_F(TextsAsTheyAreTest, TheProfileEditorShowsTheUsersAddressAsItIs) {
  toolkit::ui::Router router([](toolkit::ui::Route&, const toolkit::ui::RouteError&) { return std::make_unique<QWidget>(); });
  User user;
  user.id = QStringLiteral("u-1");
  user.email = QStringLiteral("<b>grace</b>@example.test");
  user.firstName = kMarkup;
  auto* editor = new EditProfileScreen(user, nullptr, nullptr, router, &window);
  (new QVBoxLayout(&window))->addWidget(editor);
  show();
  EXPECT_EQ(toolkit::labelsDrawnAsMarkup(editor), QStringList{});
  bool addressShown = false;
  // Without this search the empty list above could simply mean that the address is on no label.
  for (const QLabel* label : editor->findChildren<QLabel*>()) addressShown |= label->text() == user.email;
  EXPECT_TRUE(addressShown);
}

}  // namespace
}  // namespace morvane
