<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AppL10n</name>
    <message id="connecting">
        <source>Connecting…</source>
        <extracomment>Connection status under the connect button, shown in capitals. Ends in the ellipsis character.</extracomment>
        <translation>Connecting…</translation>
    </message>
    <message id="statusProtected">
        <source>Protected</source>
        <extracomment>Connection status under the connect button, shown in capitals.</extracomment>
        <translation>Protected</translation>
    </message>
    <message id="tapToConnect">
        <source>Tap to Connect</source>
        <extracomment>Caption around the connect button, shown in capitals.</extracomment>
        <translation>Tap to Connect</translation>
    </message>
    <message id="editProfile">
        <source>Edit Profile</source>
        <translation>Edit Profile</translation>
    </message>
    <message id="privacyDashboard">
        <source>Privacy Dashboard</source>
        <translation>Privacy Dashboard</translation>
    </message>
    <message id="speedTest">
        <source>Speed Test</source>
        <translation>Speed Test</translation>
    </message>
    <message id="devices">
        <source>Devices</source>
        <translation>Devices</translation>
    </message>
    <message id="activeSessions">
        <source>Active Sessions</source>
        <translation>Active Sessions</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="signOut">
        <source>Sign Out</source>
        <translation>Sign Out</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="chooseLanguage">
        <source>Choose language</source>
        <translation>Choose language</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message id="vpn">
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message id="notifications">
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message id="privacy">
        <source>Privacy</source>
        <translation>Privacy</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>Appearance</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>Kill Switch</translation>
    </message>
    <message id="splitTunneling">
        <source>Split Tunneling</source>
        <translation>Split Tunneling</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-Connect</source>
        <translation>Auto-Connect</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="download">
        <source>Download</source>
        <extracomment>Speed test measurement: download speed.</extracomment>
        <translation>Download</translation>
    </message>
    <message id="upload">
        <source>Upload</source>
        <extracomment>Speed test measurement: upload speed.</extracomment>
        <translation>Upload</translation>
    </message>
    <message id="ping">
        <source>Ping</source>
        <extracomment>Speed test measurement: round-trip time.</extracomment>
        <translation>Ping</translation>
    </message>
    <message id="changePassword">
        <source>Change Password</source>
        <translation>Change Password</translation>
    </message>
    <message id="systemDefault">
        <source>System default</source>
        <extracomment>Language list entry: follow the system&apos;s language.</extracomment>
        <translation>System default</translation>
    </message>
    <message id="pushNotifications">
        <source>Push Notifications</source>
        <translation>Push Notifications</translation>
    </message>
    <message id="exportMyData">
        <source>Export My Data</source>
        <translation>Export My Data</translation>
    </message>
    <message id="privacyPolicy">
        <source>Privacy Policy</source>
        <translation>Privacy Policy</translation>
    </message>
    <message id="termsOfUse">
        <source>Terms of Use</source>
        <translation>Terms of Use</translation>
    </message>
    <message id="deleteAccount">
        <source>Delete Account</source>
        <translation>Delete Account</translation>
    </message>
    <message id="accountActions">
        <source>Account Actions</source>
        <translation>Account Actions</translation>
    </message>
    <message id="statusExposed">
        <source>Exposed</source>
        <extracomment>Connection status while no tunnel protects the device, shown in capitals.</extracomment>
        <translation>Exposed</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting…</source>
        <extracomment>Connection status under the connect button, shown in capitals. Ends in the ellipsis character.</extracomment>
        <translation>Disconnecting…</translation>
    </message>
    <message id="realIpVisible">
        <source>Your real IP is visible</source>
        <translation>Your real IP is visible</translation>
    </message>
    <message id="welcomeBack">
        <source>Welcome back</source>
        <translation>Welcome back</translation>
    </message>
    <message id="signInToYourAccount">
        <source>Sign in to your account</source>
        <translation>Sign in to your account</translation>
    </message>
    <message id="emailAddress">
        <source>Email address</source>
        <translation>Email address</translation>
    </message>
    <message id="emailRequired">
        <source>Email is required</source>
        <translation>Email is required</translation>
    </message>
    <message id="enterValidEmail">
        <source>Enter a valid email</source>
        <translation>Enter a valid email</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="passwordRequired">
        <source>Password is required</source>
        <translation>Password is required</translation>
    </message>
    <message id="passwordRuleHint">
        <source>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</translation>
    </message>
    <message id="passwordTooShort">
        <source>Password must be at least 6 characters</source>
        <translation>Password must be at least 6 characters</translation>
    </message>
    <message id="forgotPassword">
        <source>Forgot password?</source>
        <translation>Forgot password?</translation>
    </message>
    <message id="signIn">
        <source>Sign In</source>
        <translation>Sign In</translation>
    </message>
    <message id="signUp">
        <source>Sign up</source>
        <translation>Sign up</translation>
    </message>
    <message id="createAccount">
        <source>Create account</source>
        <translation>Create account</translation>
    </message>
    <message id="firstName">
        <source>First name</source>
        <translation>First name</translation>
    </message>
    <message id="lastName">
        <source>Last name</source>
        <translation>Last name</translation>
    </message>
    <message id="confirmPassword">
        <source>Confirm password</source>
        <translation>Confirm password</translation>
    </message>
    <message id="passwordsDoNotMatch">
        <source>Passwords do not match</source>
        <translation>Passwords do not match</translation>
    </message>
    <message id="agreeToTermsPrefix">
        <source>I agree to the </source>
        <extracomment>Starts the line &quot;I agree to the Terms of Use and Privacy Policy.&quot;; the two page names follow as links. Keep the trailing space unless the language writes none before the link.</extracomment>
        <translation>I agree to the </translation>
    </message>
    <message id="alreadyHaveAccount">
        <source>Already have an account? </source>
        <extracomment>The link &quot;Sign In&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>Already have an account? </translation>
    </message>
    <message id="dontHaveAccount">
        <source>Don&apos;t have an account? </source>
        <extracomment>The link &quot;Sign up&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>Don&apos;t have an account? </translation>
    </message>
    <message id="joinThousands">
        <source>Join thousands of users protecting their privacy</source>
        <translation>Join thousands of users protecting their privacy</translation>
    </message>
    <message id="privacyScore">
        <source>Privacy score</source>
        <extracomment>Caption under the privacy score, shown in capitals.</extracomment>
        <translation>Privacy score</translation>
    </message>
    <message id="vpnConnected">
        <source>VPN Connected</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>VPN Connected</translation>
    </message>
    <message id="trafficEncrypted">
        <source>Your traffic is encrypted</source>
        <translation>Your traffic is encrypted</translation>
    </message>
    <message id="youAreExposed">
        <source>You are exposed</source>
        <translation>You are exposed</translation>
    </message>
    <message id="encryption">
        <source>Encryption</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>Encryption</translation>
    </message>
    <message id="connectToEncrypt">
        <source>Connect to encrypt</source>
        <translation>Connect to encrypt</translation>
    </message>
    <message id="blocksLeaksIfVpnDrops">
        <source>Blocks leaks if VPN drops</source>
        <translation>Blocks leaks if VPN drops</translation>
    </message>
    <message id="turnOnInSettings">
        <source>Turn on in Settings</source>
        <translation>Turn on in Settings</translation>
    </message>
    <message id="adTrackerBlocking">
        <source>Ad &amp; Tracker Blocking</source>
        <translation>Ad &amp; Tracker Blocking</translation>
    </message>
    <message id="blockingAdsTrackers">
        <source>Blocking ads &amp; trackers</source>
        <translation>Blocking ads &amp; trackers</translation>
    </message>
    <message id="disabled">
        <source>Disabled</source>
        <extracomment>Ad and tracker blocking is switched off.</extracomment>
        <translation>Disabled</translation>
    </message>
    <message id="dnsLeakProtection">
        <source>DNS Leak Protection</source>
        <translation>DNS Leak Protection</translation>
    </message>
    <message id="dnsOverHttpsViaTunnel">
        <source>DNS over HTTPS via tunnel</source>
        <translation>DNS over HTTPS via tunnel</translation>
    </message>
    <message id="activeWhenConnected">
        <source>Active when connected</source>
        <translation>Active when connected</translation>
    </message>
    <message id="noLogsPolicy">
        <source>No-Logs Policy</source>
        <translation>No-Logs Policy</translation>
    </message>
    <message id="neverLogActivity">
        <source>We never log your activity</source>
        <translation>We never log your activity</translation>
    </message>
    <message id="stronglyProtected">
        <source>Strongly protected</source>
        <translation>Strongly protected</translation>
    </message>
    <message id="partiallyProtected">
        <source>Partially protected</source>
        <translation>Partially protected</translation>
    </message>
    <message id="atRisk">
        <source>At risk</source>
        <translation>At risk</translation>
    </message>
    <message id="adsTrackersBlocked">
        <source>Ads &amp; Trackers Blocked</source>
        <translation>Ads &amp; Trackers Blocked</translation>
    </message>
    <message id="yourResults">
        <source>Your results</source>
        <translation>Your results</translation>
    </message>
    <message id="tapToTestConnection">
        <source>Tap to test your connection</source>
        <translation>Tap to test your connection</translation>
    </message>
    <message id="go">
        <source>Go</source>
        <extracomment>Button that starts the speed test, shown in capitals inside a small disc.</extracomment>
        <translation>Go</translation>
    </message>
    <message id="again">
        <source>Again</source>
        <extracomment>Button that runs the speed test again, shown in capitals inside a small disc.</extracomment>
        <translation>Again</translation>
    </message>
    <message id="jitter">
        <source>Jitter</source>
        <extracomment>Speed test measurement: variation of the round-trip time.</extracomment>
        <translation>Jitter</translation>
    </message>
    <message id="loss">
        <source>Loss</source>
        <extracomment>Speed test measurement: packet loss.</extracomment>
        <translation>Loss</translation>
    </message>
    <message id="noDevicesRegistered">
        <source>No devices registered</source>
        <translation>No devices registered</translation>
    </message>
    <message id="removeDevice">
        <source>Remove Device</source>
        <translation>Remove Device</translation>
    </message>
    <message id="remove">
        <source>Remove</source>
        <extracomment>Button that removes a device from the account.</extracomment>
        <translation>Remove</translation>
    </message>
    <message id="thisDevice">
        <source>This device</source>
        <translation>This device</translation>
    </message>
    <message id="signOutAll">
        <source>Sign Out All</source>
        <translation>Sign Out All</translation>
    </message>
    <message id="noActiveSessions">
        <source>No active sessions</source>
        <translation>No active sessions</translation>
    </message>
    <message id="signOutAllDevices">
        <source>Sign Out All Devices</source>
        <translation>Sign Out All Devices</translation>
    </message>
    <message id="current">
        <source>Current</source>
        <extracomment>Badge on the session of this device.</extracomment>
        <translation>Current</translation>
    </message>
    <message id="passwordChanged">
        <source>Password changed successfully</source>
        <translation>Password changed successfully</translation>
    </message>
    <message id="updateYourPassword">
        <source>Update your password</source>
        <translation>Update your password</translation>
    </message>
    <message id="currentPassword">
        <source>Current password</source>
        <translation>Current password</translation>
    </message>
    <message id="required">
        <source>Required</source>
        <extracomment>Error under an empty field.</extracomment>
        <translation>Required</translation>
    </message>
    <message id="newPassword">
        <source>New password</source>
        <translation>New password</translation>
    </message>
    <message id="passwordRuleError">
        <source>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</translation>
    </message>
    <message id="mustDifferFromCurrent">
        <source>Must differ from current password</source>
        <translation>Must differ from current password</translation>
    </message>
    <message id="confirmNewPassword">
        <source>Confirm new password</source>
        <translation>Confirm new password</translation>
    </message>
    <message id="updatePassword">
        <source>Update Password</source>
        <translation>Update Password</translation>
    </message>
    <message id="resetPassword">
        <source>Reset Password</source>
        <translation>Reset Password</translation>
    </message>
    <message id="forgotYourPassword">
        <source>Forgot your password?</source>
        <translation>Forgot your password?</translation>
    </message>
    <message id="sendResetLink">
        <source>Send Reset Link</source>
        <translation>Send Reset Link</translation>
    </message>
    <message id="checkYourEmail">
        <source>Check your email</source>
        <translation>Check your email</translation>
    </message>
    <message id="backToSignIn">
        <source>Back to Sign In</source>
        <translation>Back to Sign In</translation>
    </message>
    <message id="killSwitchDescription">
        <source>Block traffic if VPN drops</source>
        <translation>Block traffic if VPN drops</translation>
    </message>
    <message id="splitTunnelingDescription">
        <source>Let chosen apps bypass the VPN</source>
        <translation>Let chosen apps bypass the VPN</translation>
    </message>
    <message id="autoConnectDescription">
        <source>Connect on untrusted networks</source>
        <translation>Connect on untrusted networks</translation>
    </message>
    <message id="pushNotificationsDescription">
        <source>Connection status &amp; security alerts</source>
        <translation>Connection status &amp; security alerts</translation>
    </message>
    <message id="biometricLoginDescription">
        <source>Unlock with fingerprint or face</source>
        <translation>Unlock with fingerprint or face</translation>
    </message>
    <message id="reconnectOnRestartDescription">
        <source>Auto-connect after the phone reboots</source>
        <translation>Auto-connect after the phone reboots</translation>
    </message>
    <message id="autoConnectMobileDescription">
        <source>Stay protected on cellular networks</source>
        <translation>Stay protected on cellular networks</translation>
    </message>
    <message id="autoConnectWifiDescription">
        <source>Protect every Wi-Fi you join, including public hotspots</source>
        <translation>Protect every Wi-Fi you join, including public hotspots</translation>
    </message>
    <message id="shareDiagnosticsDescription">
        <source>Anonymous crash reports — no personal data</source>
        <extracomment>Keep the dash.</extracomment>
        <translation>Anonymous crash reports — no personal data</translation>
    </message>
    <message id="chooseAppsToExclude">
        <source>Choose Apps to Exclude</source>
        <translation>Choose Apps to Exclude</translation>
    </message>
    <message id="biometricLogin">
        <source>Biometric Login</source>
        <translation>Biometric Login</translation>
    </message>
    <message id="reconnectOnRestart">
        <source>Reconnect on Restart</source>
        <translation>Reconnect on Restart</translation>
    </message>
    <message id="autoConnectWifi">
        <source>Auto-connect on Wi-Fi</source>
        <translation>Auto-connect on Wi-Fi</translation>
    </message>
    <message id="autoConnectMobile">
        <source>Auto-connect on mobile data</source>
        <translation>Auto-connect on mobile data</translation>
    </message>
    <message id="shareDiagnostics">
        <source>Share Diagnostics</source>
        <translation>Share Diagnostics</translation>
    </message>
    <message id="alwaysOnVpn">
        <source>Always-on VPN</source>
        <translation>Always-on VPN</translation>
    </message>
    <message id="deleteAction">
        <source>Delete</source>
        <extracomment>Button that deletes the account.</extracomment>
        <translation>Delete</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Theme</translation>
    </message>
    <message id="themeSystem">
        <source>System</source>
        <extracomment>Theme option: follow the system&apos;s light or dark setting.</extracomment>
        <translation>System</translation>
    </message>
    <message id="themeLight">
        <source>Light</source>
        <extracomment>Theme option.</extracomment>
        <translation>Light</translation>
    </message>
    <message id="themeDark">
        <source>Dark</source>
        <extracomment>Theme option.</extracomment>
        <translation>Dark</translation>
    </message>
    <message id="keepAutoConnectReliable">
        <source>Keep auto-connect reliable</source>
        <translation>Keep auto-connect reliable</translation>
    </message>
    <message id="backgroundPermissionBody">
        <source>Allow Morvane VPN to run in the background so it can reconnect after a reboot or network change. Android may otherwise pause it to save battery.</source>
        <extracomment>Keep the names Morvane VPN and Android in Latin letters.</extracomment>
        <translation>Allow Morvane VPN to run in the background so it can reconnect after a reboot or network change. Android may otherwise pause it to save battery.</translation>
    </message>
    <message id="notNow">
        <source>Not now</source>
        <translation>Not now</translation>
    </message>
    <message id="allow">
        <source>Allow</source>
        <translation>Allow</translation>
    </message>
    <message id="deleteAccountWarning">
        <source>This action is irreversible. All your data will be permanently deleted.</source>
        <translation>This action is irreversible. All your data will be permanently deleted.</translation>
    </message>
    <message id="profileUpdated">
        <source>Profile updated</source>
        <translation>Profile updated</translation>
    </message>
    <message id="profileUpdateFailed">
        <source>Could not update profile</source>
        <translation>Could not update profile</translation>
    </message>
    <message id="saveChanges">
        <source>Save Changes</source>
        <translation>Save Changes</translation>
    </message>
    <message id="disconnectAction">
        <source>Disconnect</source>
        <extracomment>The connect button's accessible name while a tap disconnects.</extracomment>
        <translation>Disconnect</translation>
    </message>
</context>
</TS>
