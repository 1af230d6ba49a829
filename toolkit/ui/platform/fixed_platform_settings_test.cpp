/*
 * Checks that hand-set preferences are there and ready straight after construction, and that
 * setting equal ones again emits nothing.
 */
#include "toolkit/ui/platform/fixed_platform_settings.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace toolkit::ui {
namespace {

TEST(FixedPlatformSettings, IsReadyAtOnceAndTellsOnlyRealChanges) {
  PlatformPreferences dark;
  dark.colorScheme = ColorSchemePreference::Dark;
  FixedPlatformSettings settings(dark);
  EXPECT_TRUE(settings.isReady());
  EXPECT_TRUE(settings.preferences().prefersDark());

  // Attached after construction, so it counts only what the set() calls below emit.
  QSignalSpy changed(&settings, &PlatformSettings::changed);
  settings.set(dark);
  EXPECT_TRUE(changed.isEmpty());
  PlatformPreferences calm = dark;
  calm.reducedMotion = true;
  settings.set(calm);
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed.first().first().value<PlatformPreferences>(), calm);
}

}  // namespace
}  // namespace toolkit::ui
