/*
 * Checks the order, search and summary of the selection on four applications shared through a
 * fixture. Results are compared by label only, which keeps the expected lists short.
 */
#include "app/connection/split_tunnel/split_tunnel_selection.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

QStringList labels(const std::vector<InstalledApp>& apps) {
  QStringList shown;
  for (const InstalledApp& app : apps) shown << app.label;
  return shown;
}

class SplitTunnelSelectionTest : public testing::Test {
 protected:
  // The labels are given out of order and "steam" is in lower case: a case-sensitive sort would
  // put it after "Zoom".
  SplitTunnelSelectionTest() {
    selection_.setApps({{"/usr/bin/zoom", "Zoom", {}},
                        {"/opt/steam/bin/steam", "steam", {}},
                        {"/usr/bin/Firefox", "Firefox", {}},
                        {"/usr/lib/signal/app", "Signal", {}}});
  }
  SplitTunnelSelection selection_;
};

TEST_F(SplitTunnelSelectionTest, ExcludedComeFirstThenByLowerCasedLabel) {
  EXPECT_EQ(labels(selection_.visibleApps()), (QStringList{"Firefox", "Signal", "steam", "Zoom"}));
  // Zoom is chosen before steam, yet the list below shows steam first: the order of choice does
  // not affect the display.
  selection_.setExcluded("/usr/bin/zoom", true);
  selection_.setExcluded("/opt/steam/bin/steam", true);
  EXPECT_EQ(labels(selection_.visibleApps()), (QStringList{"steam", "Zoom", "Firefox", "Signal"}));
  // Once released, Zoom returns to its alphabetical place among the others.
  selection_.setExcluded("/usr/bin/zoom", false);
  EXPECT_EQ(labels(selection_.visibleApps()), (QStringList{"steam", "Firefox", "Signal", "Zoom"}));
}

TEST_F(SplitTunnelSelectionTest, TheSearchMatchesLabelOrPathInAnyCase) {
  // "/opt/" and "lib/sig" occur only in paths, and "STEAM" differs in case from both label and
  // path. An empty search brings back the full list.
  const std::vector<std::pair<QString, QStringList>> cases = {
      {"STEAM", {"steam"}}, {"/opt/", {"steam"}}, {"lib/sig", {"Signal"}}, {"fire", {"Firefox"}}, {"nothing", {}},
      {"", {"Firefox", "Signal", "steam", "Zoom"}},
  };
  for (const auto& [search, shown] : cases) {
    selection_.setSearch(search);
    EXPECT_EQ(labels(selection_.visibleApps()), shown) << search.toStdString();
  }
}

TEST_F(SplitTunnelSelectionTest, TheSummaryCountsEveryExclusionAlsoOfAppsNoLongerInstalled) {
  EXPECT_EQ(selection_.summary(), "No apps excluded — all traffic goes through the VPN.");
  // The explicit QStringList selects the overload that replaces the whole list. The repeated
  // "/gone/app" is dropped, so the count is 2, although that path is not among the installed
  // applications.
  selection_.setExcluded(QStringList{"/gone/app", "/usr/bin/zoom", "/gone/app"});
  EXPECT_EQ(selection_.excluded(), (QStringList{"/gone/app", "/usr/bin/zoom"}));
  EXPECT_EQ(selection_.summary(),
            "2 app(s) bypass the VPN and use your real IP. Reconnect for changes to take effect.");
  selection_.clear();
  EXPECT_EQ(selection_.summary(), "No apps excluded — all traffic goes through the VPN.");
}

}  // namespace
}  // namespace morvane
