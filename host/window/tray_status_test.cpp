/*
 * Checks the tip wording for tunnel statuses, the cut at the length limit, and how a status update
 * travels through the global activeTrayIcon to a TrayTip. The global is shared by the tests, so
 * those that need an active icon set it through a guard that clears it again. No event loop runs
 * here: the counting target notes each refresh request directly, on the thread that made it.
 */
#include "host/window/tray_status.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace morvane::host {
namespace {

// A tip target that only counts its refresh requests, as the window's
// message queue would receive them.
class CountingTrayTip final : public TrayTip {
 public:
  int refreshes() const { return refreshes_; }

 private:
  // Runs on whichever thread called SetTooltip and after the tip's lock is released, so the
  // counter has to be atomic.
  void PostTipRefresh() override { ++refreshes_; }
  std::atomic<int> refreshes_{0};
};

// Makes `tip` the active tray icon for the life of the guard.
class ActiveTrayGuard {
 public:
  explicit ActiveTrayGuard(TrayTip& tip) { activeTrayIcon = &tip; }
  // Declare the guard after its tip: it is then destroyed first, and the global never points to a
  // dead tip.
  ~ActiveTrayGuard() { activeTrayIcon = nullptr; }
};

TEST(TrayStatusTipTest, ShowsTheStatusWithDashEllipsisAndArrows) {
  struct Case {
    const char* status;
    const char* serverName;
    std::int64_t download;
    std::int64_t upload;
    std::u16string expected;
  };
  // Units step by 1024: 1572864 is 1.5 * 1024 * 1024 and shows as 1.5 MB/s. Server name and rates
  // are ignored unless the status is exactly "connected".
  const Case cases[] = {
      {"connected", "Frankfurt #2", 0, 0,
       u"Morvane VPN \u2014 Frankfurt #2\n\u2193 0 B/s    \u2191 0 B/s"},
      {"connected", "", 0, 0, u"Morvane VPN \u2014 Connected\n\u2193 0 B/s    \u2191 0 B/s"},
      {"connected", "Z\xc3\xbcrich", 1572864, 2048,
       u"Morvane VPN \u2014 Z\u00fcrich\n\u2193 1.5 MB/s    \u2191 2 KB/s"},
      {"connecting", "Frankfurt", 5, 5, u"Morvane VPN \u2014 Connecting\u2026"},
      {"disconnecting", "Frankfurt", 0, 0, u"Morvane VPN \u2014 Disconnecting\u2026"},
      {"idle", "Frankfurt", 0, 0, u"Morvane VPN \u2014 Disconnected"},
      {"failed", "Frankfurt", 0, 0, u"Morvane VPN \u2014 Disconnected"},
      {"preparing", "", 0, 0, u"Morvane VPN \u2014 Disconnected"},
      {"Connected", "Frankfurt", 0, 0, u"Morvane VPN \u2014 Disconnected"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrayStatusTip(c.status, c.serverName, c.download, c.upload), c.expected)
        << c.status << " " << c.serverName;
  }
}

TEST(TrayStatusTipTest, ABrokenServerNameStillShows) {
  // 0xFF can't start a character, so it alone becomes one U+FFFD and "Oslo" is kept.
  EXPECT_EQ(TrayStatusTip("connected", "Oslo\xff", 0, 0),
            u"Morvane VPN \u2014 Oslo\ufffd\n\u2193 0 B/s    \u2191 0 B/s");
}

TEST(CutTrayTipTest, CutsAt127UnitsNeverInsideAPair) {
  EXPECT_EQ(CutTrayTip(std::u16string(127, u'a')), std::u16string(127, u'a'));
  EXPECT_EQ(CutTrayTip(std::u16string(300, u'a')), std::u16string(127, u'a'));
  EXPECT_EQ(CutTrayTip(u""), u"");

  // The shield takes two units, at indexes 126 and 127. Cutting to 127 units leaves its first half
  // at the end, which is dropped as well, so 126 remain.
  std::u16string pairAcrossTheCut = std::u16string(126, u'a') + u"\U0001F6E1" + u"b";
  EXPECT_EQ(CutTrayTip(pairAcrossTheCut), std::u16string(126, u'a'));
  // Here the pair sits at indexes 125 and 126 and fits whole; only the "b" is cut.
  std::u16string pairBeforeTheCut = std::u16string(125, u'a') + u"\U0001F6E1" + u"b";
  EXPECT_EQ(CutTrayTip(pairBeforeTheCut), std::u16string(125, u'a') + u"\U0001F6E1");
}

TEST(TrayTipTest, StartsWithTheProgramsNameAndKeepsTheLatestText) {
  CountingTrayTip tip;
  EXPECT_EQ(tip.PendingText(), u"Morvane VPN");
  tip.SetTooltip(u"one");
  tip.SetTooltip(u"two");
  EXPECT_EQ(tip.PendingText(), u"two");
  // Requests aren't merged: each SetTooltip asks for its own refresh.
  EXPECT_EQ(tip.refreshes(), 2);
}

TEST(UpdateTrayStatusTest, DoesNothingWithoutAnActiveTrayIcon) {
  CountingTrayTip tip;
  activeTrayIcon = nullptr;
  UpdateTrayStatus("connected", "Frankfurt", 1, 1);
  EXPECT_EQ(tip.refreshes(), 0);
  EXPECT_EQ(tip.PendingText(), u"Morvane VPN");
}

TEST(UpdateTrayStatusTest, SetsTheTipOnTheActiveTrayIcon) {
  CountingTrayTip tip;
  ActiveTrayGuard active(tip);
  UpdateTrayStatus("connecting", "Frankfurt", 0, 0);
  EXPECT_EQ(tip.PendingText(), u"Morvane VPN \u2014 Connecting\u2026");
  EXPECT_EQ(tip.refreshes(), 1);
}

TEST(UpdateTrayStatusTest, ThreadsSettingTipsLeaveOneOfTheirWholeTexts) {
  CountingTrayTip tip;
  ActiveTrayGuard active(tip);
  constexpr int kThreads = 4;
  constexpr int kUpdates = 500;
  std::vector<std::u16string> candidates;
  for (int t = 0; t < kThreads; ++t) {
    // Name and rate both differ by thread, so a text mixed from two updates would match no
    // candidate.
    candidates.push_back(TrayStatusTip("connected", "server " + std::to_string(t), t * 1024, 0));
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kUpdates; ++i)
        UpdateTrayStatus("connected", "server " + std::to_string(t), t * 1024, 0);
    });
  }
  for (std::thread& thread : threads) thread.join();

  // The count is exact, 4 * 500 = 2000, but which thread wrote last depends on scheduling, so any
  // candidate passes.
  EXPECT_EQ(tip.refreshes(), kThreads * kUpdates);
  EXPECT_NE(std::find(candidates.begin(), candidates.end(), tip.PendingText()), candidates.end());
}

}  // namespace
}  // namespace morvane::host
