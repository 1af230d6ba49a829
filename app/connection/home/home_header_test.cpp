/*
 * Puts HomeHeader into a themed window over a real AuthBloc and checks that the badge changes with
 * the sign-in and that both buttons answer the keyboard. The fixture's callbacks only count, so a
 * test can tell which button acted and how often.
 */
#include "app/connection/home/home_header.h"

#include <QTest>
#include <QVBoxLayout>

#include "app/auth/auth_test_fixture.h"
#include "app/components/components_test_fixture.h"
#include "app/components/shield_logo.h"
#include "app/components/user_avatar.h"

namespace morvane {
namespace {

// On the testbed backend: a real session for the avatar to show.
class HomeHeaderTest : public AuthBackendTest, public ThemedTestWindow {
 protected:
  HomeHeaderTest() {
    auth = std::make_shared<AuthBloc>(repository_);
    auto* layout = new QVBoxLayout(&window);
    header = new HomeHeader(auth, [this] { ++drawerOpens; }, [this] { ++settingsOpens; }, &window);
    layout->addWidget(header);
    layout->addStretch();
  }
  // The window is part of a base class and goes after this body, so the header still shares the
  // bloc while it closes.
  ~HomeHeaderTest() override { auth->close(); }

  std::shared_ptr<AuthBloc> auth;
  // Owned by the window, its parent.
  HomeHeader* header;
  int drawerOpens = 0;
  int settingsOpens = 0;
};

TEST_F(HomeHeaderTest, TheShieldUntilSignedInThenTheUsersAvatarBoth38Wide) {
  show();
  const auto* shield = qobject_cast<ShieldLogo*>(header->badge());
  ASSERT_NE(shield, nullptr);
  // Its widget holds the glow's room round the logo.
  EXPECT_EQ(shield->logoSize(), 38);
  // Stored only after the shield was seen; the session check then finds it and signs in.
  storeSession();
  auth->add(CheckSessionRequested{});
  // The sign-in finishes on the event loop, so the loop is run until the state arrives, sleeping
  // between events.
  while (!std::holds_alternative<Authenticated>(auth->state())) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  ASSERT_TRUE(header->shownUser().has_value());
  EXPECT_EQ(header->shownUser()->email, QString::fromLatin1(testbed::TestbedBackend::kEmail));
  EXPECT_NE(qobject_cast<UserAvatar*>(header->badge()), nullptr);
  // The avatar has no extra room around it, so here the widget's own size is compared.
  EXPECT_EQ(header->badge()->size(), QSize(38, 38));
}

TEST_F(HomeHeaderTest, ButtonsAreNamedAndActByKeyboard) {
  show();
  EXPECT_EQ(header->menuButton()->accessibleName(), "Menu");
  EXPECT_EQ(header->settingsButton()->accessibleName(), "Settings");
  // Return is tried on one button and Space on the other. The counts of 1 at the end also show
  // that neither press set off the other button's action.
  header->menuButton()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(header->menuButton(), Qt::Key_Return);
  header->settingsButton()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(header->settingsButton(), Qt::Key_Space);
  EXPECT_EQ(drawerOpens, 1);
  EXPECT_EQ(settingsOpens, 1);
}

}  // namespace
}  // namespace morvane
