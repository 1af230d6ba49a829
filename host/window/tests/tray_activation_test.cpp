#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QStringList>

#include "host/window/main_window.h"
#include "host/window/qt_tray_shell.h"
#include "host/window/tests/window_test_support.h"

// The window and Qt's own tray icon on a desktop whose tray speaks
// StatusNotifierItem (tray_desktop.py sets one up), driven over D-Bus as
// that tray drives its icons.

namespace morvane::host {
namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");

class TrayActivationTest : public ::testing::Test {
 protected:
  // The tray's own connection to the session bus, apart from the program's.
  TrayActivationTest() : tray_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("tray"))) {}
  ~TrayActivationTest() override { QDBusConnection::disconnectFromBus(QStringLiteral("tray")); }

  // The bus names of the icons that registered with the watcher.
  QStringList RegisteredItems() {
    QDBusMessage get = QDBusMessage::createMethodCall(kWatcher, QStringLiteral("/StatusNotifierWatcher"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kWatcher << QStringLiteral("RegisteredStatusNotifierItems");
    const QDBusMessage reply = tray_.call(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toStringList();
  }

  // What the tray sends for the user's gesture on the icon; not awaited:
  // the answer comes from this thread's event loop.
  void Send(const QString& item, const QString& method) {
    QDBusMessage call = QDBusMessage::createMethodCall(item, kItemPath, kItemInterface, method);
    call << 0 << 0;
    tray_.asyncCall(call);
  }

  QDBusConnection tray_;
};

TEST_F(TrayActivationTest, TheIconsActivationBringsAClosedWindowBack) {
  ASSERT_TRUE(tray_.isConnected());
  MainWindow window(EngineProject{WINDOW_TEST_DATA_FOLDER, {}}, {}, std::make_unique<QtTrayShell>());
  ASSERT_TRUE(window.Create(kWindowTitle, {10, 10}, {430, 820}));
  QWidget* shown = window.GetHandle();
  SpinUntil([&] { return shown->isVisible() && !RegisteredItems().isEmpty(); });
  const QStringList items = RegisteredItems();
  ASSERT_EQ(items.size(), 1);

  shown->close();
  ASSERT_FALSE(shown->isVisible());
  Send(items.front(), QStringLiteral("Activate"));
  SpinUntil([&] { return shown->isVisible(); });
  EXPECT_TRUE(shown->isVisible());
}

}  // namespace
}  // namespace morvane::host
