/*
 * Feeds sets of raw values, one per table row, through resolveLinuxPreferences and compares each
 * resulting preference. A row fills in only the values it is about and leaves the others invalid,
 * as when a source said nothing, so its remaining expectations are the defaults. No bus, file or
 * event loop is involved.
 */
#include "toolkit/ui/platform/linux_preferences.h"

#include <gtest/gtest.h>

#include <limits>

namespace toolkit::ui {
namespace {

// The name becomes the test's suffix; the last three fields are the expected result.
struct Case {
  const char* name;
  LinuxSettingValues values;
  ColorSchemePreference colorScheme;
  bool reducedMotion;
  double textScale;
};

class ResolveLinuxPreferences : public testing::TestWithParam<Case> {};

TEST_P(ResolveLinuxPreferences, GivesWhatTheSourcesSaid) {
  const Case& c = GetParam();
  // The languages are the same for every row, as they are passed through in order and no value
  // affects them.
  const PlatformPreferences preferences = resolveLinuxPreferences(c.values, {"de-CH", "de", "en"});
  EXPECT_EQ(preferences.colorScheme, c.colorScheme);
  EXPECT_EQ(preferences.reducedMotion, c.reducedMotion);
  EXPECT_DOUBLE_EQ(preferences.textScale, c.textScale);
  EXPECT_EQ(preferences.languages, QStringList({"de-CH", "de", "en"}));
}

using P = ColorSchemePreference;
// A default-constructed QVariant is invalid, which is how a silent source is represented.
const QVariant kNothing;

// Values stand in the order of LinuxSettingValues: color scheme, animation switch, text scale,
// KDE's factor. Types matter as much as numbers: a signed 1 is dark but the text "1" is no
// preference, while KDE's factor is accepted as text because it can come from a file. A scale of
// 40 is clamped to 3 and 0.1 to 0.5, yet 0, NaN and true give 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveLinuxPreferences,
    testing::Values(
        Case{"NothingSaid", {}, P::NoPreference, false, 1.0},
        Case{"PrefersDark", {QVariant(1u), kNothing, kNothing, kNothing}, P::Dark, false, 1.0},
        Case{"PrefersLight", {QVariant(2u), kNothing, kNothing, kNothing}, P::Light, false, 1.0},
        Case{"NoColorPreference", {QVariant(0u), kNothing, kNothing, kNothing}, P::NoPreference, false, 1.0},
        Case{"UnknownColorScheme", {QVariant(7u), kNothing, kNothing, kNothing}, P::NoPreference, false, 1.0},
        Case{"SignedColorScheme", {QVariant(1), kNothing, kNothing, kNothing}, P::Dark, false, 1.0},
        Case{"ColorSchemeAsText", {QVariant("1"), kNothing, kNothing, kNothing}, P::NoPreference, false, 1.0},
        Case{"AnimationsOff", {kNothing, QVariant(false), kNothing, kNothing}, P::NoPreference, true, 1.0},
        Case{"AnimationsOn", {kNothing, QVariant(true), kNothing, kNothing}, P::NoPreference, false, 1.0},
        Case{"AnimationSwitchAsText", {kNothing, QVariant("false"), kNothing, kNothing}, P::NoPreference, false,
             1.0},
        Case{"KdeFactorZero", {kNothing, kNothing, kNothing, QVariant("0")}, P::NoPreference, true, 1.0},
        Case{"KdeFactorSlower", {kNothing, kNothing, kNothing, QVariant("2.5")}, P::NoPreference, false, 1.0},
        Case{"KdeFactorNotANumber", {kNothing, kNothing, kNothing, QVariant("off")}, P::NoPreference, false, 1.0},
        Case{"GnomeSwitchBeforeKdeFactor", {kNothing, QVariant(true), kNothing, QVariant(0.0)}, P::NoPreference,
             false, 1.0},
        Case{"LargerText", {kNothing, kNothing, QVariant(1.25), kNothing}, P::NoPreference, false, 1.25},
        Case{"TextScaleAboveTheRange", {kNothing, kNothing, QVariant(40.0), kNothing}, P::NoPreference, false,
             3.0},
        Case{"TextScaleBelowTheRange", {kNothing, kNothing, QVariant(0.1), kNothing}, P::NoPreference, false,
             0.5},
        Case{"TextScaleZero", {kNothing, kNothing, QVariant(0.0), kNothing}, P::NoPreference, false, 1.0},
        Case{"TextScaleNotFinite",
             {kNothing, kNothing, QVariant(std::numeric_limits<double>::quiet_NaN()), kNothing},
             P::NoPreference, false, 1.0},
        Case{"TextScaleAsBoolean", {kNothing, kNothing, QVariant(true), kNothing}, P::NoPreference, false, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace toolkit::ui
