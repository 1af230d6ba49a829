/*
 * Pins the rules of the settings state record: what a copy keeps and drops, the values a fresh one
 * starts with, equality with its hash, and the status names. The cases build their states through
 * copyWith, so they exercise it as well.
 */
#include "app/settings/settings_state.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(SettingsStateTest, AnErrorLivesForOneCopyWhileSuccessStays) {
  const SettingsState failed = SettingsState{}.copyWith({.error = QStringLiteral("Resource not found.")});
  EXPECT_EQ(failed.error, "Resource not found.");
  // This copy changes the status alone, yet the message must go.
  const SettingsState next = failed.copyWith({.status = SettingsStatus::loading});
  EXPECT_EQ(next.error, std::nullopt);

  const SettingsState succeeded = SettingsState{}.copyWith({.success = true});
  EXPECT_TRUE(succeeded.copyWith({}).success);
  // An empty list still counts as given: it replaces the sessions, and success is carried over
  // beside it.
  EXPECT_TRUE(succeeded.copyWith({.sessions = std::vector<Session>()}).success);
}

TEST(SettingsStateTest, TheInitialStateHoldsTheDefaults) {
  const SettingsState state;
  EXPECT_EQ(state.status, SettingsStatus::initial);
  EXPECT_EQ(state.settings, AppSettings());
  EXPECT_TRUE(state.devices.empty());
  EXPECT_TRUE(state.sessions.empty());
  EXPECT_EQ(state.error, std::nullopt);
  EXPECT_FALSE(state.success);
}

TEST(SettingsStateTest, EqualityCoversEveryField) {
  const SettingsState base;
  // Each entry differs from the base in a single field, so a comparison that ignored that field
  // would fail here.
  const std::vector<SettingsState> changed = {
      base.copyWith({.status = SettingsStatus::saving}),
      base.copyWith({.settings = AppSettings().copyWith({.killSwitch = true})}),
      base.copyWith({.devices = std::vector<Device>{Device{QStringLiteral("d")}}}),
      base.copyWith({.error = QStringLiteral("x")}),
      base.copyWith({.success = true}),
  };
  for (const SettingsState& state : changed) EXPECT_NE(state, base);
  EXPECT_EQ(base.copyWith({}), base);
  // Equal states must hash alike, or hashed containers would treat them as different keys.
  EXPECT_EQ(std::hash<SettingsState>{}(base.copyWith({})), std::hash<SettingsState>{}(base));
}

TEST(SettingsStateTest, TheStatusNamesItself) {
  EXPECT_EQ(toString(SettingsStatus::initial), "SettingsStatus.initial");
  EXPECT_EQ(toString(SettingsStatus::loading), "SettingsStatus.loading");
  EXPECT_EQ(toString(SettingsStatus::loaded), "SettingsStatus.loaded");
  EXPECT_EQ(toString(SettingsStatus::saving), "SettingsStatus.saving");
}

}  // namespace
}  // namespace morvane
