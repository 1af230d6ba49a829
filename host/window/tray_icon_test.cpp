/*
 * Drives TrayIcon against a recording fake shell. SetTooltip posts a refresh to the owner, the
 * test pumps the event loop, and the owner calls ApplyTooltip, whose effect is then read from the
 * record.
 */
#include "host/window/tray_icon.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "host/window/tests/fake_tray_shell.h"
#include "host/window/window_messages.h"

namespace morvane::host {
namespace {

// Stands in for the window: applies the tip when the refresh arrives.
class TipReceiver final : public QObject {
 public:
  TrayIcon* icon = nullptr;
  int refreshes = 0;

 protected:
  bool event(QEvent* event) override {
    if (event->type() != kTipRefreshEvent) return QObject::event(event);
    ++refreshes;
    icon->ApplyTooltip();
    return true;
  }
};

TEST(TrayIconTest, ATipSetBeforeTheIconIsAddedIsNotApplied) {
  TrayRecord record;
  TrayIcon icon(MakeFakeTray(record));
  // Without an owner nothing is posted, so the next line applies the tip by hand and returns early
  // because added_ is false.
  icon.SetTooltip(u"early");
  icon.ApplyTooltip();
  EXPECT_TRUE(record.tips.empty());
}

TEST(TrayIconTest, EachRefreshAppliesTheLatestTipOnTheOwnersThread) {
  TrayRecord record;
  TrayIcon icon(MakeFakeTray(record));
  TipReceiver owner;
  owner.icon = &icon;
  ASSERT_TRUE(icon.Add(&owner, QIcon()));

  icon.SetTooltip(u"first");
  icon.SetTooltip(u"second");
  // Both refreshes are queued before either is delivered, so each reads the text pending by then,
  // and "first" never reaches the shell.
  QCoreApplication::processEvents();

  EXPECT_EQ(owner.refreshes, 2);
  ASSERT_EQ(record.tips.size(), 2u);
  EXPECT_EQ(record.tips[0].text, "second");
  EXPECT_EQ(record.tips[1].text, "second");
}

TEST(TrayIconTest, ARefusedIconHasNothingToRemoveOrUpdate) {
  TrayRecord record;
  record.refuse = true;
  TrayIcon icon(MakeFakeTray(record));
  TipReceiver owner;
  owner.icon = &icon;

  EXPECT_FALSE(icon.Add(&owner, QIcon()));
  EXPECT_FALSE(icon.IsAdded());
  // Add stores the owner even when the shell refuses, so the refresh still arrives; ApplyTooltip
  // is what drops it.
  icon.SetTooltip(u"dropped");
  QCoreApplication::processEvents();
  icon.Remove();

  EXPECT_TRUE(record.tips.empty());
  EXPECT_EQ(record.log, std::vector<std::string>{});
}

TEST(TrayIconTest, RemoveTakesTheIconAwayOnceAndLaterTipsAreDropped) {
  TrayRecord record;
  TrayIcon icon(MakeFakeTray(record));
  TipReceiver owner;
  owner.icon = &icon;
  ASSERT_TRUE(icon.Add(&owner, QIcon()));

  icon.Remove();
  // Finds added_ already false, so the log holds a single removal.
  icon.Remove();
  icon.SetTooltip(u"late");
  QCoreApplication::processEvents();

  EXPECT_EQ(record.log, (std::vector<std::string>{"tray icon added", "tray icon removed"}));
  EXPECT_TRUE(record.tips.empty());
}

}  // namespace
}  // namespace morvane::host
