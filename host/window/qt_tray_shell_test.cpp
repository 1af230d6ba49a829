#include "host/window/qt_tray_shell.h"

#include <gtest/gtest.h>

#include <QAction>

namespace morvane::host {
namespace {

TEST(QtTrayShellTest, TheMenuOffersOpenASeparatorAndQuit) {
  QtTrayShell shell;
  const QList<QAction*> actions = shell.Menu().actions();
  ASSERT_EQ(actions.size(), 3);
  EXPECT_EQ(actions[0]->text(), "Open Morvane VPN");
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_EQ(actions[2]->text(), "Quit");
}

}  // namespace
}  // namespace morvane::host
