/*
 * Checks the tray menu through Menu() without calling Add, and the mapping from Qt's activation
 * reasons to TrayEvent as a plain function.
 */
#include "host/window/qt_tray_shell.h"

#include <gtest/gtest.h>

#include <QAction>

namespace morvane::host {
namespace {

TEST(QtTrayShellTest, TheMenuOffersOpenASeparatorAndQuit) {
  QtTrayShell shell;
  const QList<QAction*> actions = shell.Menu().actions();
  // An ASSERT, since the lines below index the list and a shorter one would be read past its end.
  ASSERT_EQ(actions.size(), 3);
  EXPECT_EQ(actions[0]->text(), "Open Morvane VPN");
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_EQ(actions[2]->text(), "Quit");
}

TEST(QtTrayShellTest, TheIconsActivationIsTheDesktopsOwnGestureOnLinuxOnly) {
  EXPECT_EQ(TrayEventOf(QSystemTrayIcon::Context), TrayEvent::ContextMenu);
  EXPECT_EQ(TrayEventOf(QSystemTrayIcon::DoubleClick), TrayEvent::DoubleClick);
  // Has no case of its own and falls to the default branch.
  EXPECT_EQ(TrayEventOf(QSystemTrayIcon::MiddleClick), TrayEvent::Other);
#ifdef Q_OS_WIN
  EXPECT_EQ(TrayEventOf(QSystemTrayIcon::Trigger), TrayEvent::Other);
#else
  EXPECT_EQ(TrayEventOf(QSystemTrayIcon::Trigger), TrayEvent::Activate);
#endif
}

}  // namespace
}  // namespace morvane::host
