/*
 * Checks the settings record's defaults, copying, equality and hash, and the mapping between theme
 * modes and their names. The copy cases share one base record, which differs from the defaults in
 * theme, split tunnelling and network type, so that a copy which fell back to defaults would show
 * up.
 */
#include "app/settings/app_settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/settings/app_settings_print.h"

namespace morvane {
namespace {

// The base every copy case starts from: light, false, true, false, true, "wifi". The expected
// records below repeat these values except where the case changes them.
const AppSettings kWithNetworkType(AppSettingsFields{
    .themeMode = ThemeMode::light,
    .killSwitch = false,
    .splitTunneling = true,
    .autoConnect = false,
    .notifications = true,
    .autoConnectNetworkType = QStringLiteral("wifi"),
});

TEST(AppSettingsTest, DefaultIsSystemFalseFalseFalseTrueAbsent) {
  const AppSettings settings;
  EXPECT_EQ(settings.themeMode(), ThemeMode::system);
  EXPECT_FALSE(settings.killSwitch());
  EXPECT_FALSE(settings.splitTunneling());
  EXPECT_FALSE(settings.autoConnect());
  EXPECT_TRUE(settings.notifications());
  EXPECT_EQ(settings.autoConnectNetworkType(), std::nullopt);
}

// One copyWith call: the name becomes the test's suffix, and expected is the whole resulting
// record, so a field changed by accident fails too.
struct CopyCase {
  const char* name;
  AppSettingsChanges changes;
  AppSettingsFields expected;
};

class AppSettingsCopyTest : public testing::TestWithParam<CopyCase> {};

TEST_P(AppSettingsCopyTest, ReplacesTheGivenFieldsAndKeepsTheOthers) {
  EXPECT_EQ(kWithNetworkType.copyWith(GetParam().changes), AppSettings(GetParam().expected));
}

// Each single-field case flips one value of the base: "killSwitch" turns light, false, true,
// false, true into light, true, true, false, true. "splitTunneling" and "notifications" go from
// true to false, which shows that a given false counts as a change. GoogleTest needs the names to
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, AppSettingsCopyTest,
    testing::Values(
        CopyCase{"nothing", {}, {ThemeMode::light, false, true, false, true, QStringLiteral("wifi")}},
        CopyCase{"themeMode", {.themeMode = ThemeMode::dark},
                 {ThemeMode::dark, false, true, false, true, QStringLiteral("wifi")}},
        CopyCase{"killSwitch", {.killSwitch = true}, {ThemeMode::light, true, true, false, true, QStringLiteral("wifi")}},
        CopyCase{"splitTunneling", {.splitTunneling = false},
                 {ThemeMode::light, false, false, false, true, QStringLiteral("wifi")}},
        CopyCase{"autoConnect", {.autoConnect = true}, {ThemeMode::light, false, true, true, true, QStringLiteral("wifi")}},
        CopyCase{"notifications", {.notifications = false},
                 {ThemeMode::light, false, true, false, false, QStringLiteral("wifi")}},
        CopyCase{"all",
                 {.themeMode = ThemeMode::system,
                  .killSwitch = true,
                  .splitTunneling = false,
                  .autoConnect = true,
                  .notifications = false},
                 {ThemeMode::system, true, false, true, false, QStringLiteral("wifi")}}),
    [](const auto& info) { return std::string(info.param.name); });

// The base above has a network type, so the absent case needs a record of its own.
TEST(AppSettingsTest, CopyOfARecordWithoutNetworkTypeStaysWithout) {
  EXPECT_EQ(AppSettings().copyWith({.killSwitch = true}).autoConnectNetworkType(), std::nullopt);
}

// Copying with no changes yields a separate but equal record, which unordered containers require
// to hash alike.
TEST(AppSettingsTest, EqualRecordsHashAlike) {
  const AppSettings copy = kWithNetworkType.copyWith({});
  EXPECT_EQ(copy, kWithNetworkType);
  EXPECT_EQ(std::hash<AppSettings>()(copy), std::hash<AppSettings>()(kWithNetworkType));
}

TEST(AppSettingsTest, RecordsDifferingInAnyOneFieldAreUnequal) {
  const AppSettingsFields base{ThemeMode::light, false, true, false, true, QStringLiteral("wifi")};
  // Seven variants for six fields, because the network type is varied twice: to another text and
  // to absent. Each one departs from base in a single field.
  std::vector<AppSettingsFields> variants(7, base);
  variants[0].themeMode = ThemeMode::dark;
  variants[1].killSwitch = true;
  variants[2].splitTunneling = false;
  variants[3].autoConnect = true;
  variants[4].notifications = false;
  variants[5].autoConnectNetworkType = QStringLiteral("mobile");
  variants[6].autoConnectNetworkType = std::nullopt;
  for (const auto& variant : variants) EXPECT_NE(AppSettings(variant), AppSettings(base));
  // A type that is present but empty must not equal an absent one.
  EXPECT_NE(AppSettings(AppSettingsFields{.autoConnectNetworkType = QString()}), AppSettings());
}

// A name and the mode it stands for, or nullopt when it must be refused.
struct ThemeNameCase {
  QString name;
  std::optional<ThemeMode> mode;
};

// Matching is exact: capitals, a leading space or an empty name give no mode.
TEST(ThemeModeTest, OnlyTheExactNamesAreModes) {
  const ThemeNameCase cases[] = {
      {QStringLiteral("system"), ThemeMode::system}, {QStringLiteral("light"), ThemeMode::light},
      {QStringLiteral("dark"), ThemeMode::dark},     {QStringLiteral("Light"), std::nullopt},
      {QStringLiteral("DARK"), std::nullopt},        {QStringLiteral(" dark"), std::nullopt},
      {QString(), std::nullopt},
  };
  for (const auto& [name, mode] : cases) {
    EXPECT_EQ(themeModeFromName(name), mode) << name.toStdString();
    // Only valid names have a way back; for them the mode must yield the same name again.
    if (mode) {
      EXPECT_EQ(themeModeName(*mode), name);
    }
  }
}

}  // namespace
}  // namespace morvane
