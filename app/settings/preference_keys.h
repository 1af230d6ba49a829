#pragma once

#include <string_view>

// Every key of the preferences store. Each key is always written with one
// type; the comment gives it and what a reader assumes when the key is absent.
namespace morvane::prefs {

// text "system", "light" or "dark"; absent: system
inline constexpr std::string_view kThemeMode = "theme_mode";
// text, a language code; absent or empty: follow the system language
inline constexpr std::string_view kAppLocale = "app_locale";
// bool; absent: false
inline constexpr std::string_view kKillSwitch = "kill_switch";
// bool; absent: false
inline constexpr std::string_view kSplitTunneling = "split_tunneling";
// text list of executable paths that bypass the tunnel; absent: empty
inline constexpr std::string_view kSplitTunnelApps = "split_tunnel_apps";
// text list of favourite location ids, in the order added; absent: empty
inline constexpr std::string_view kVpnFavorites = "vpn_favorites";
// text list of location JSON texts, newest first, at most 10; absent: empty
inline constexpr std::string_view kVpnRecents = "vpn_recents";
// bool; absent: false
inline constexpr std::string_view kAutoConnect = "auto_connect";
// bool; absent: true
inline constexpr std::string_view kNotifications = "notifications";
// text carried through the stored settings unchanged; absent stays absent
inline constexpr std::string_view kAutoConnectNetworkType = "auto_connect_network_type";
// bool; absent: false
inline constexpr std::string_view kAutoConnectBoot = "auto_connect_boot";
// bool; absent: false
inline constexpr std::string_view kAutoConnectOnWifi = "auto_connect_on_wifi";
// bool; absent: false
inline constexpr std::string_view kAutoConnectOnMobile = "auto_connect_on_mobile";
// bool, written only: on Wi-Fi OR on mobile
inline constexpr std::string_view kAutoConnectNetwork = "auto_connect_network";
// bool; absent: false
inline constexpr std::string_view kBiometricEnabled = "biometric_enabled";
// bool; absent: false
inline constexpr std::string_view kCrashConsent = "crash_consent";
// bool; absent: false
inline constexpr std::string_view kTermsAccepted = "terms_accepted";
// text; absent compares as an empty text
inline constexpr std::string_view kConsentVersion = "consent_version";
// bool; absent: nothing to send
inline constexpr std::string_view kConsentSynced = "consent_synced";
// bool; absent: false
inline constexpr std::string_view kOnboardingSeenV1 = "onboarding_seen_v1";
// text, the JSON of the merged feature-flag map; absent: none
inline constexpr std::string_view kFeatureFlags = "feature_flags";
// int; absent: 0
inline constexpr std::string_view kAdsBlockedTotal = "ads_blocked_total";
// text of 32 lower-case hexadecimal digits; absent: generated on first need
inline constexpr std::string_view kDeviceFingerprint = "device_fingerprint";
// text, the signed-in user as JSON; absent: none
inline constexpr std::string_view kCachedUser = "cached_user";

}  // namespace morvane::prefs
