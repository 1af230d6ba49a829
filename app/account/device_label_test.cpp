/*
 * Checks the session labels against sample user agents and against the agent the app itself
 * builds. The samples cover the app tokens, the kinds in the label table and both fallbacks.
 */
#include "app/account/device_label.h"

#include <gtest/gtest.h>

#include "app/backend/user_agent.h"

namespace morvane {
namespace {

TEST(DeviceLabelTest, TheFirstMatchingKindNamesTheSession) {
  struct Case {
    const char* agent;
    const char* label;
  };
  // Several rows hold more than one token and so pin the search order: the Edge sample also
  // contains "chrome" and "safari", and the iPad sample contains "safari".
  const std::vector<Case> cases = {
      {"MorvaneVPN/1.0.1 Qt/6.4.2", "MorvaneVPN App"},
      {"okhttp/4.12.0", "MorvaneVPN App"},
      {"Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15 Safari/604.1", "iPad"},
      {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) Safari/604.1", "iPhone"},
      {"Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Chrome/120.0 Mobile Safari/537.36",
       "Android device"},
      {"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 "
       "Safari/537.36 Edg/120.0.2210.91",
       "Edge browser"},
      {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36",
       "Chrome browser"},
      {"Mozilla/5.0 (X11; Linux x86_64; rv:121.0) Gecko/20100101 Firefox/121.0", "Firefox browser"},
      {"Mozilla/5.0 (Macintosh; Intel Mac OS X 14_2) AppleWebKit/605.1.15 Version/17.2 Safari/605.1.15",
       "Safari browser"},
      {"curl/8.5.0", "Web browser"},
      {"", "Unknown device"},
      {"  \t ", "Unknown device"},
  };
  for (const Case& c : cases) EXPECT_EQ(deviceLabelFromUserAgent(QString::fromLatin1(c.agent)), c.label) << c.agent;
}

// Ties the label tokens to the agent the app builds: changing one without the other would make the
// app's own sessions look like something else.
TEST(DeviceLabelTest, TheAppsOwnUserAgentIsLabelledAsTheApp) {
  EXPECT_TRUE(appUserAgent().startsWith("MorvaneVPN/1.0.1 Qt/"));
  EXPECT_EQ(deviceLabelFromUserAgent(QString::fromLatin1(appUserAgent())), "MorvaneVPN App");
}

}  // namespace
}  // namespace morvane
