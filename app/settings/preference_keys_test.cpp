/*
 * Pins the preference key constants to their literal texts and checks that no two are alike. One
 * table of pairs drives both checks: the loop compares each pair and gathers the keys in a set. A
 * constant without a row here goes unchecked, so a new key needs one.
 */
#include "app/settings/preference_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace morvane {
namespace {

// The key texts are the file's format: a changed text loses the user's value.
TEST(PreferenceKeysTest, EveryKeyHasItsStoredText) {
  // The texts are spelled out again on purpose, so that editing a constant alone makes the
  // comparison fail.
  const std::pair<std::string_view, std::string_view> keys[] = {
      {prefs::kThemeMode, "theme_mode"},
      {prefs::kAppLocale, "app_locale"},
      {prefs::kKillSwitch, "kill_switch"},
      {prefs::kSplitTunneling, "split_tunneling"},
      {prefs::kSplitTunnelApps, "split_tunnel_apps"},
      {prefs::kVpnFavorites, "vpn_favorites"},
      {prefs::kVpnRecents, "vpn_recents"},
      {prefs::kAutoConnect, "auto_connect"},
      {prefs::kNotifications, "notifications"},
      {prefs::kAutoConnectNetworkType, "auto_connect_network_type"},
      {prefs::kAutoConnectBoot, "auto_connect_boot"},
      {prefs::kAutoConnectOnWifi, "auto_connect_on_wifi"},
      {prefs::kAutoConnectOnMobile, "auto_connect_on_mobile"},
      {prefs::kAutoConnectNetwork, "auto_connect_network"},
      {prefs::kBiometricEnabled, "biometric_enabled"},
      {prefs::kCrashConsent, "crash_consent"},
      {prefs::kTermsAccepted, "terms_accepted"},
      {prefs::kConsentVersion, "consent_version"},
      {prefs::kConsentSynced, "consent_synced"},
      {prefs::kOnboardingSeenV1, "onboarding_seen_v1"},
      {prefs::kFeatureFlags, "feature_flags"},
      {prefs::kAdsBlockedTotal, "ads_blocked_total"},
      {prefs::kDeviceFingerprint, "device_fingerprint"},
      {prefs::kCachedUser, "cached_user"},
  };
  std::set<std::string_view> distinct;
  for (const auto& [key, text] : keys) {
    EXPECT_EQ(key, text);
    distinct.insert(key);
  }
  // Catches a text used twice, which the comparison above would accept if both rows repeated it:
  // two equal keys among 24 rows leave a set of 23.
  EXPECT_EQ(distinct.size(), std::size(keys));
}

}  // namespace
}  // namespace morvane
