#include "app/connection/split_tunnel/split_tunneling_screen.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "app/components/components_test_fixture.h"
#include "app/connection/channel_vpn_platform_service.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_store.h"
#include "app/theme/app_colors.h"
#include "contract/testing/fake_vpn_host.h"
#include "toolkit/channels/messenger_hub.h"
#include "toolkit/channels/platform_thread.h"
#include "toolkit/channels/qt_task_runner.h"
#include "toolkit/testing/accessible_tree.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/navigation/router.h"
#include "toolkit/ui/overlay/snack_bar_host.h"

namespace morvane {
namespace {

using contract::FakeVpnHost;
using toolkit::EncodableList;
using toolkit::EncodableMap;
using toolkit::EncodableValue;

EncodableValue app(const std::string& path, const std::string& label) {
  return EncodableMap{{"packageName", path}, {"label", label}, {"icon", EncodableValue()}};
}

class SplitTunnelingScreenTest : public ComponentsTest {
 protected:
  SplitTunnelingScreenTest() {
    PreferencesStore::resetInstanceForTesting();
    fake_.setReply("getInstalledApps", EncodableValue(EncodableList{
                                           app("/usr/bin/zoom", "Zoom"),
                                           app("/usr/bin/firefox", "Firefox"),
                                           app("/opt/tools/steam-runtime/run", "Game Launcher"),
                                       }));
    // The page the screen is opened from.
    router_.navigator().push(std::make_unique<toolkit::ui::Route>(
        QStringLiteral("/settings"), [](toolkit::ui::Route&) { return std::make_unique<QWidget>(); }));
  }
  ~SplitTunnelingScreenTest() override {
    delete screen_;
    hub_.Stop();
    hostThread_.Stop();
    PreferencesStore::resetInstanceForTesting();
  }

  void storeExcluded(const QStringList& apps) {
    const auto store = toolkit::waitFor(PreferencesStore::instance());
    ASSERT_TRUE(toolkit::waitFor(store->setStringList(prefs::kSplitTunnelApps, apps)));
  }
  QStringList storedExcluded() {
    const auto store = toolkit::waitFor(PreferencesStore::instance());
    return store->getStringList(prefs::kSplitTunnelApps).value_or(QStringList{"absent"});
  }

  void open() {
    screen_ = new SplitTunnelingScreen(service_, router_, &window);
    layout_->addWidget(screen_);
    QSignalSpy loaded(screen_, &SplitTunnelingScreen::loaded);
    ASSERT_NO_FATAL_FAILURE(show());
    if (screen_->isLoading()) {
      ASSERT_TRUE(loaded.wait());
    }
  }

  QStringList shownLabels() const {
    QStringList labels;
    for (SplitTunnelAppRow* row : screen_->rows()) labels << row->toggle().accessibleName();
    return labels;
  }
  SplitTunnelAppRow* row(const QString& label) const {
    for (SplitTunnelAppRow* row : screen_->rows()) {
      if (row->toggle().accessibleName() == label) return row;
    }
    return nullptr;
  }
  // Turns the row's switch with the keyboard and waits until the change is
  // stored and sent.
  void toggle(const QString& label) {
    SplitTunnelAppRow* shown = row(label);
    ASSERT_NE(shown, nullptr) << label.toStdString();
    QSignalSpy saved(screen_, &SplitTunnelingScreen::saved);
    shown->toggle().setFocus();
    QTest::keyClick(&shown->toggle(), Qt::Key_Space);
    ASSERT_TRUE(saved.wait());
  }
  // The split list of the host's last setSplitTunneling.
  EncodableValue hostsList() const {
    EncodableValue list;
    for (const toolkit::MethodCall& call : fake_.calls()) {
      const EncodableValue* apps = call.arguments.Find("apps");
      if (call.method == "setSplitTunneling" && apps != nullptr) list = *apps;
    }
    return list;
  }

  PreferencesSandbox sandbox_;
  toolkit::ui::Router router_{
      [](toolkit::ui::Route&, const toolkit::ui::RouteError&) { return std::make_unique<QWidget>(); }};
  toolkit::PlatformThread hostThread_;
  toolkit::QtTaskRunner appRunner_{QCoreApplication::instance()};
  toolkit::MessengerHub hub_{hostThread_, appRunner_};
  FakeVpnHost fake_{hub_.HostSide()};
  std::shared_ptr<ChannelVpnPlatformService> service_ = std::make_shared<ChannelVpnPlatformService>(hub_.AppSide());
  SplitTunnelingScreen* screen_ = nullptr;
  QVBoxLayout* layout_ = new QVBoxLayout(&window);
};

TEST_F(SplitTunnelingScreenTest, ListsExcludedProgramsFirstAndAChangeMovesTheRowAndReachesStoreAndHost) {
  storeExcluded({"/usr/bin/zoom"});
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(shownLabels(), (QStringList{"Zoom", "Firefox", "Game Launcher"}));
  EXPECT_TRUE(row("Zoom")->toggle().isChecked());
  EXPECT_EQ(row("Zoom")->pathText(), "Bypasses VPN · /usr/bin/zoom");
  EXPECT_EQ(row("Firefox")->pathText(), "/usr/bin/firefox");

  ASSERT_NO_FATAL_FAILURE(toggle("Game Launcher"));
  EXPECT_EQ(shownLabels(), (QStringList{"Game Launcher", "Zoom", "Firefox"}));
  EXPECT_EQ(screen_->summaryText(),
            "2 app(s) bypass the VPN and use your real IP. Reconnect for changes to take effect.");
  EXPECT_EQ(storedExcluded(), (QStringList{"/usr/bin/zoom", "/opt/tools/steam-runtime/run"}));
  EXPECT_EQ(hostsList(), EncodableValue(EncodableList{EncodableValue("/usr/bin/zoom"),
                                                      EncodableValue("/opt/tools/steam-runtime/run")}));
  // Focus stays with the switch the user turned.
  EXPECT_TRUE(row("Game Launcher")->toggle().hasFocus());

  ASSERT_NO_FATAL_FAILURE(toggle("Zoom"));
  EXPECT_EQ(shownLabels(), (QStringList{"Game Launcher", "Firefox", "Zoom"}));
  EXPECT_EQ(storedExcluded(), (QStringList{"/opt/tools/steam-runtime/run"}));
}

TEST_F(SplitTunnelingScreenTest, RightToLeftItsEnglishTitleStaysByTheBackArrow) {
  window.setLayoutDirection(Qt::RightToLeft);
  ASSERT_NO_FATAL_FAILURE(open());
  QLabel* title = nullptr;
  for (QLabel* label : screen_->findChildren<QLabel*>()) {
    if (label->text() == "Split Tunneling") title = label;
  }
  ASSERT_NE(title, nullptr);
  // A label aligns text that runs left to right at its left unless told otherwise.
  EXPECT_EQ(title->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignAbsolute | Qt::AlignRight);
}

TEST_F(SplitTunnelingScreenTest, AssistiveToolsReadNoIconGlyphAndNoNamelessLeaf) {
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_FALSE(screen_->rows().empty());
  EXPECT_EQ(toolkit::privateUseTextsIn(screen_), QStringList{});
  EXPECT_EQ(toolkit::unnamedLeavesIn(screen_), QStringList{});
}

TEST_F(SplitTunnelingScreenTest, ASearchMatchingOnlyThePathListsTheProgram) {
  ASSERT_NO_FATAL_FAILURE(open());
  screen_->searchField().setFocus();
  QTest::keyClicks(QApplication::focusWidget(), "STEAM-run");
  EXPECT_EQ(shownLabels(), (QStringList{"Game Launcher"}));
  QTest::keyClicks(QApplication::focusWidget(), "x");
  EXPECT_EQ(shownLabels(), QStringList{});
  EXPECT_FALSE(screen_->showsNoAppsText());
}

TEST_F(SplitTunnelingScreenTest, ClearAllShowsOnlyWithExclusionsAndEmptiesStoreAndHost) {
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_FALSE(screen_->clearAllButton().isVisible());
  EXPECT_EQ(screen_->summaryText(), "No apps excluded — all traffic goes through the VPN.");
  ASSERT_NO_FATAL_FAILURE(toggle("Firefox"));
  ASSERT_NO_FATAL_FAILURE(toggle("Zoom"));
  ASSERT_TRUE(screen_->clearAllButton().isVisible());

  QSignalSpy saved(screen_, &SplitTunnelingScreen::saved);
  QTest::mouseClick(&screen_->clearAllButton(), Qt::LeftButton);
  ASSERT_TRUE(saved.wait());
  EXPECT_FALSE(screen_->clearAllButton().isVisible());
  EXPECT_EQ(screen_->summaryText(), "No apps excluded — all traffic goes through the VPN.");
  EXPECT_EQ(storedExcluded(), QStringList{});
  EXPECT_EQ(hostsList(), EncodableValue(EncodableList{}));
  EXPECT_EQ(toolkit::ui::SnackBarHost::of(screen_).queue().current()->text,
            "All exclusions cleared — every app uses the VPN");
  for (SplitTunnelAppRow* shown : screen_->rows()) EXPECT_FALSE(shown->toggle().isChecked());
}

TEST_F(SplitTunnelingScreenTest, AnExcludedProgramNoLongerInstalledStillCounts) {
  storeExcluded({"/opt/removed/app", "/usr/bin/firefox"});
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(screen_->summaryText(),
            "2 app(s) bypass the VPN and use your real IP. Reconnect for changes to take effect.");
  EXPECT_EQ(shownLabels(), (QStringList{"Firefox", "Game Launcher", "Zoom"}));
  ASSERT_NO_FATAL_FAILURE(toggle("Zoom"));
  EXPECT_EQ(storedExcluded(), (QStringList{"/opt/removed/app", "/usr/bin/firefox", "/usr/bin/zoom"}));
}

TEST_F(SplitTunnelingScreenTest, AFailedOrMissingListShowsNoAppsFound) {
  for (const FakeVpnHost::Reply& reply :
       {FakeVpnHost::Reply(FakeVpnHost::ErrorReply{"INTERNAL_ERROR", "scan"}),
        FakeVpnHost::Reply(FakeVpnHost::NotImplementedReply{})}) {
    fake_.setReply("getInstalledApps", reply);
    delete screen_;
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(screen_->showsNoAppsText());
    EXPECT_TRUE(screen_->rows().empty());
  }
}

TEST_F(SplitTunnelingScreenTest, PaintsTheThemesBackgroundAndShowsPathsInItsMutedColour) {
  storeExcluded({"/usr/bin/zoom"});
  ASSERT_NO_FATAL_FAILURE(open());
  for (const AppColors& colours : {AppColors::dark(), AppColors::light()}) {
    if (colours == AppColors::light()) useLightTheme();
    // Below the last row, where only the screen itself paints.
    const QImage shown = picture(*screen_);
    EXPECT_EQ(shown.pixelColor(4, shown.height() - 4), colours.background);
    EXPECT_EQ(row("Firefox")->pathColour(), colours.textMuted);
    EXPECT_EQ(row("Zoom")->pathColour(), SplitTunnelAppRow::kBypassColour);
  }
}

}  // namespace
}  // namespace morvane
