<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi" sourcelanguage="en">
<context>
    <name>AppL10n</name>
    <message id="connecting">
        <source>Connecting…</source>
        <extracomment>Connection status under the connect button, shown in capitals. Ends in the ellipsis character.</extracomment>
        <translation>कनेक्ट हो रहा है…</translation>
    </message>
    <message id="statusProtected">
        <source>Protected</source>
        <extracomment>Connection status under the connect button, shown in capitals.</extracomment>
        <translation>सुरक्षित</translation>
    </message>
    <message id="tapToConnect">
        <source>Tap to Connect</source>
        <extracomment>Caption around the connect button, shown in capitals.</extracomment>
        <translation>कनेक्ट करने के लिए टैप करें</translation>
    </message>
    <message id="editProfile">
        <source>Edit Profile</source>
        <translation>प्रोफ़ाइल संपादित करें</translation>
    </message>
    <message id="privacyDashboard">
        <source>Privacy Dashboard</source>
        <translation>गोपनीयता डैशबोर्ड</translation>
    </message>
    <message id="speedTest">
        <source>Speed Test</source>
        <translation>स्पीड टेस्ट</translation>
    </message>
    <message id="devices">
        <source>Devices</source>
        <translation>डिवाइस</translation>
    </message>
    <message id="activeSessions">
        <source>Active Sessions</source>
        <translation>सक्रिय सत्र</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>सेटिंग्स</translation>
    </message>
    <message id="signOut">
        <source>Sign Out</source>
        <translation>साइन आउट करें</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>भाषा</translation>
    </message>
    <message id="chooseLanguage">
        <source>Choose language</source>
        <translation>भाषा चुनें</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>खाता</translation>
    </message>
    <message id="vpn">
        <source>VPN</source>
        <translation>वीपीएन</translation>
    </message>
    <message id="notifications">
        <source>Notifications</source>
        <translation>सूचनाएं</translation>
    </message>
    <message id="privacy">
        <source>Privacy</source>
        <translation>गोपनीयता</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>रूप-रंग</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>किल स्विच</translation>
    </message>
    <message id="splitTunneling">
        <source>Split Tunneling</source>
        <translation>स्प्लिट टनलिंग</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-Connect</source>
        <translation>ऑटो-कनेक्ट</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message id="download">
        <source>Download</source>
        <extracomment>Speed test measurement: download speed.</extracomment>
        <translation>डाउनलोड</translation>
    </message>
    <message id="upload">
        <source>Upload</source>
        <extracomment>Speed test measurement: upload speed.</extracomment>
        <translation>अपलोड</translation>
    </message>
    <message id="ping">
        <source>Ping</source>
        <extracomment>Speed test measurement: round-trip time.</extracomment>
        <translation>पिंग</translation>
    </message>
    <message id="changePassword">
        <source>Change Password</source>
        <translation>पासवर्ड बदलें</translation>
    </message>
    <message id="systemDefault">
        <source>System default</source>
        <extracomment>Language list entry: follow the system&apos;s language.</extracomment>
        <translation>सिस्टम की भाषा</translation>
    </message>
    <message id="pushNotifications">
        <source>Push Notifications</source>
        <translation>पुश सूचनाएं</translation>
    </message>
    <message id="exportMyData">
        <source>Export My Data</source>
        <translation>मेरा डेटा निर्यात करें</translation>
    </message>
    <message id="privacyPolicy">
        <source>Privacy Policy</source>
        <translation>गोपनीयता नीति</translation>
    </message>
    <message id="termsOfUse">
        <source>Terms of Use</source>
        <translation>उपयोग की शर्तें</translation>
    </message>
    <message id="deleteAccount">
        <source>Delete Account</source>
        <translation>खाता हटाएं</translation>
    </message>
    <message id="accountActions">
        <source>Account Actions</source>
        <translation>खाता कार्रवाइयां</translation>
    </message>
    <message id="statusExposed">
        <source>Exposed</source>
        <extracomment>Connection status while no tunnel protects the device, shown in capitals.</extracomment>
        <translation>असुरक्षित</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting…</source>
        <extracomment>Connection status under the connect button, shown in capitals. Ends in the ellipsis character.</extracomment>
        <translation>डिस्कनेक्ट हो रहा है…</translation>
    </message>
    <message id="realIpVisible">
        <source>Your real IP is visible</source>
        <translation>आपका असली IP दिख रहा है</translation>
    </message>
    <message id="welcomeBack">
        <source>Welcome back</source>
        <translation>फिर से स्वागत है</translation>
    </message>
    <message id="signInToYourAccount">
        <source>Sign in to your account</source>
        <translation>अपने खाते में साइन इन करें</translation>
    </message>
    <message id="emailAddress">
        <source>Email address</source>
        <translation>ईमेल पता</translation>
    </message>
    <message id="emailRequired">
        <source>Email is required</source>
        <translation>ईमेल आवश्यक है</translation>
    </message>
    <message id="enterValidEmail">
        <source>Enter a valid email</source>
        <translation>मान्य ईमेल दर्ज करें</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>पासवर्ड</translation>
    </message>
    <message id="passwordRequired">
        <source>Password is required</source>
        <translation>पासवर्ड आवश्यक है</translation>
    </message>
    <message id="passwordRuleHint">
        <source>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</translation>
    </message>
    <message id="passwordTooShort">
        <source>Password must be at least 6 characters</source>
        <translation>पासवर्ड कम से कम 6 वर्णों का होना चाहिए</translation>
    </message>
    <message id="forgotPassword">
        <source>Forgot password?</source>
        <translation>पासवर्ड भूल गए?</translation>
    </message>
    <message id="signIn">
        <source>Sign In</source>
        <translation>साइन इन करें</translation>
    </message>
    <message id="signUp">
        <source>Sign up</source>
        <translation>साइन अप करें</translation>
    </message>
    <message id="createAccount">
        <source>Create account</source>
        <translation>खाता बनाएं</translation>
    </message>
    <message id="firstName">
        <source>First name</source>
        <translation>पहला नाम</translation>
    </message>
    <message id="lastName">
        <source>Last name</source>
        <translation>उपनाम</translation>
    </message>
    <message id="confirmPassword">
        <source>Confirm password</source>
        <translation>पासवर्ड की पुष्टि करें</translation>
    </message>
    <message id="passwordsDoNotMatch">
        <source>Passwords do not match</source>
        <translation>पासवर्ड मेल नहीं खाते</translation>
    </message>
    <message id="agreeToTermsPrefix">
        <source>I agree to the </source>
        <extracomment>Starts the line &quot;I agree to the Terms of Use and Privacy Policy.&quot;; the two page names follow as links. Keep the trailing space unless the language writes none before the link.</extracomment>
        <translation>मैं इनसे सहमत हूँ: </translation>
    </message>
    <message id="alreadyHaveAccount">
        <source>Already have an account? </source>
        <extracomment>The link &quot;Sign In&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>पहले से खाता है? </translation>
    </message>
    <message id="dontHaveAccount">
        <source>Don&apos;t have an account? </source>
        <extracomment>The link &quot;Sign up&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>खाता नहीं है? </translation>
    </message>
    <message id="joinThousands">
        <source>Join thousands of users protecting their privacy</source>
        <translation>अपनी गोपनीयता की रक्षा करने वाले हज़ारों उपयोगकर्ताओं से जुड़ें</translation>
    </message>
    <message id="privacyScore">
        <source>Privacy score</source>
        <extracomment>Caption under the privacy score, shown in capitals.</extracomment>
        <translation>गोपनीयता स्कोर</translation>
    </message>
    <message id="vpnConnected">
        <source>VPN Connected</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>वीपीएन कनेक्ट है</translation>
    </message>
    <message id="trafficEncrypted">
        <source>Your traffic is encrypted</source>
        <translation>आपका ट्रैफ़िक एन्क्रिप्टेड है</translation>
    </message>
    <message id="youAreExposed">
        <source>You are exposed</source>
        <translation>आप असुरक्षित हैं</translation>
    </message>
    <message id="encryption">
        <source>Encryption</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>एन्क्रिप्शन</translation>
    </message>
    <message id="connectToEncrypt">
        <source>Connect to encrypt</source>
        <translation>एन्क्रिप्ट करने के लिए कनेक्ट करें</translation>
    </message>
    <message id="blocksLeaksIfVpnDrops">
        <source>Blocks leaks if VPN drops</source>
        <translation>वीपीएन बंद होने पर डेटा लीक रोकता है</translation>
    </message>
    <message id="turnOnInSettings">
        <source>Turn on in Settings</source>
        <translation>सेटिंग्स में चालू करें</translation>
    </message>
    <message id="adTrackerBlocking">
        <source>Ad &amp; Tracker Blocking</source>
        <translation>विज्ञापन और ट्रैकर ब्लॉकिंग</translation>
    </message>
    <message id="blockingAdsTrackers">
        <source>Blocking ads &amp; trackers</source>
        <translation>विज्ञापन और ट्रैकर ब्लॉक हो रहे हैं</translation>
    </message>
    <message id="disabled">
        <source>Disabled</source>
        <extracomment>Ad and tracker blocking is switched off.</extracomment>
        <translation>बंद है</translation>
    </message>
    <message id="dnsLeakProtection">
        <source>DNS Leak Protection</source>
        <translation>DNS लीक सुरक्षा</translation>
    </message>
    <message id="dnsOverHttpsViaTunnel">
        <source>DNS over HTTPS via tunnel</source>
        <translation>टनल के ज़रिए DNS over HTTPS</translation>
    </message>
    <message id="activeWhenConnected">
        <source>Active when connected</source>
        <translation>कनेक्ट होने पर सक्रिय</translation>
    </message>
    <message id="noLogsPolicy">
        <source>No-Logs Policy</source>
        <translation>नो-लॉग्स नीति</translation>
    </message>
    <message id="neverLogActivity">
        <source>We never log your activity</source>
        <translation>हम आपकी गतिविधि कभी लॉग नहीं करते</translation>
    </message>
    <message id="stronglyProtected">
        <source>Strongly protected</source>
        <translation>मज़बूत सुरक्षा</translation>
    </message>
    <message id="partiallyProtected">
        <source>Partially protected</source>
        <translation>आंशिक सुरक्षा</translation>
    </message>
    <message id="atRisk">
        <source>At risk</source>
        <translation>जोखिम में</translation>
    </message>
    <message id="adsTrackersBlocked">
        <source>Ads &amp; Trackers Blocked</source>
        <translation>ब्लॉक किए गए विज्ञापन और ट्रैकर</translation>
    </message>
    <message id="yourResults">
        <source>Your results</source>
        <translation>आपके परिणाम</translation>
    </message>
    <message id="tapToTestConnection">
        <source>Tap to test your connection</source>
        <translation>अपना कनेक्शन जांचने के लिए टैप करें</translation>
    </message>
    <message id="go">
        <source>Go</source>
        <extracomment>Button that starts the speed test, shown in capitals inside a small disc.</extracomment>
        <translation>शुरू करें</translation>
    </message>
    <message id="again">
        <source>Again</source>
        <extracomment>Button that runs the speed test again, shown in capitals inside a small disc.</extracomment>
        <translation>फिर से</translation>
    </message>
    <message id="jitter">
        <source>Jitter</source>
        <extracomment>Speed test measurement: variation of the round-trip time.</extracomment>
        <translation>जिटर</translation>
    </message>
    <message id="loss">
        <source>Loss</source>
        <extracomment>Speed test measurement: packet loss.</extracomment>
        <translation>पैकेट लॉस</translation>
    </message>
    <message id="noDevicesRegistered">
        <source>No devices registered</source>
        <translation>कोई डिवाइस पंजीकृत नहीं है</translation>
    </message>
    <message id="removeDevice">
        <source>Remove Device</source>
        <translation>डिवाइस हटाएं</translation>
    </message>
    <message id="remove">
        <source>Remove</source>
        <extracomment>Button that removes a device from the account.</extracomment>
        <translation>हटाएं</translation>
    </message>
    <message id="thisDevice">
        <source>This device</source>
        <translation>यह डिवाइस</translation>
    </message>
    <message id="signOutAll">
        <source>Sign Out All</source>
        <translation>सभी से साइन आउट करें</translation>
    </message>
    <message id="noActiveSessions">
        <source>No active sessions</source>
        <translation>कोई सक्रिय सत्र नहीं</translation>
    </message>
    <message id="signOutAllDevices">
        <source>Sign Out All Devices</source>
        <translation>सभी डिवाइस से साइन आउट करें</translation>
    </message>
    <message id="current">
        <source>Current</source>
        <extracomment>Badge on the session of this device.</extracomment>
        <translation>वर्तमान</translation>
    </message>
    <message id="passwordChanged">
        <source>Password changed successfully</source>
        <translation>पासवर्ड सफलतापूर्वक बदल दिया गया</translation>
    </message>
    <message id="updateYourPassword">
        <source>Update your password</source>
        <translation>अपना पासवर्ड अपडेट करें</translation>
    </message>
    <message id="currentPassword">
        <source>Current password</source>
        <translation>वर्तमान पासवर्ड</translation>
    </message>
    <message id="required">
        <source>Required</source>
        <extracomment>Error under an empty field.</extracomment>
        <translation>आवश्यक</translation>
    </message>
    <message id="newPassword">
        <source>New password</source>
        <translation>नया पासवर्ड</translation>
    </message>
    <message id="passwordRuleError">
        <source>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</translation>
    </message>
    <message id="mustDifferFromCurrent">
        <source>Must differ from current password</source>
        <translation>वर्तमान पासवर्ड से अलग होना चाहिए</translation>
    </message>
    <message id="confirmNewPassword">
        <source>Confirm new password</source>
        <translation>नए पासवर्ड की पुष्टि करें</translation>
    </message>
    <message id="updatePassword">
        <source>Update Password</source>
        <translation>पासवर्ड अपडेट करें</translation>
    </message>
    <message id="resetPassword">
        <source>Reset Password</source>
        <translation>पासवर्ड रीसेट करें</translation>
    </message>
    <message id="forgotYourPassword">
        <source>Forgot your password?</source>
        <translation>क्या आप अपना पासवर्ड भूल गए?</translation>
    </message>
    <message id="sendResetLink">
        <source>Send Reset Link</source>
        <translation>रीसेट लिंक भेजें</translation>
    </message>
    <message id="checkYourEmail">
        <source>Check your email</source>
        <translation>अपना ईमेल देखें</translation>
    </message>
    <message id="backToSignIn">
        <source>Back to Sign In</source>
        <translation>साइन इन पर वापस जाएं</translation>
    </message>
    <message id="killSwitchDescription">
        <source>Block traffic if VPN drops</source>
        <translation>वीपीएन बंद होने पर ट्रैफ़िक ब्लॉक करें</translation>
    </message>
    <message id="splitTunnelingDescription">
        <source>Let chosen apps bypass the VPN</source>
        <translation>चुने हुए ऐप्स को वीपीएन से बाहर रखें</translation>
    </message>
    <message id="autoConnectDescription">
        <source>Connect on untrusted networks</source>
        <translation>अविश्वसनीय नेटवर्क पर कनेक्ट करें</translation>
    </message>
    <message id="pushNotificationsDescription">
        <source>Connection status &amp; security alerts</source>
        <translation>कनेक्शन स्थिति और सुरक्षा अलर्ट</translation>
    </message>
    <message id="biometricLoginDescription">
        <source>Unlock with fingerprint or face</source>
        <translation>फ़िंगरप्रिंट या चेहरे से अनलॉक करें</translation>
    </message>
    <message id="reconnectOnRestartDescription">
        <source>Auto-connect after the phone reboots</source>
        <translation>फ़ोन रीबूट होने के बाद अपने आप कनेक्ट करें</translation>
    </message>
    <message id="autoConnectMobileDescription">
        <source>Stay protected on cellular networks</source>
        <translation>मोबाइल नेटवर्क पर सुरक्षित रहें</translation>
    </message>
    <message id="autoConnectWifiDescription">
        <source>Protect every Wi-Fi you join, including public hotspots</source>
        <translation>सार्वजनिक हॉटस्पॉट सहित हर उस वाई-फ़ाई को सुरक्षित रखें जिससे आप जुड़ते हैं</translation>
    </message>
    <message id="shareDiagnosticsDescription">
        <source>Anonymous crash reports — no personal data</source>
        <extracomment>Keep the dash.</extracomment>
        <translation>गुमनाम क्रैश रिपोर्ट — कोई निजी डेटा नहीं</translation>
    </message>
    <message id="chooseAppsToExclude">
        <source>Choose Apps to Exclude</source>
        <translation>बाहर रखने के लिए ऐप्स चुनें</translation>
    </message>
    <message id="biometricLogin">
        <source>Biometric Login</source>
        <translation>बायोमेट्रिक लॉगिन</translation>
    </message>
    <message id="reconnectOnRestart">
        <source>Reconnect on Restart</source>
        <translation>रीस्टार्ट पर फिर से कनेक्ट करें</translation>
    </message>
    <message id="autoConnectWifi">
        <source>Auto-connect on Wi-Fi</source>
        <translation>वाई-फ़ाई पर ऑटो-कनेक्ट</translation>
    </message>
    <message id="autoConnectMobile">
        <source>Auto-connect on mobile data</source>
        <translation>मोबाइल डेटा पर ऑटो-कनेक्ट</translation>
    </message>
    <message id="shareDiagnostics">
        <source>Share Diagnostics</source>
        <translation>डायग्नोस्टिक्स साझा करें</translation>
    </message>
    <message id="alwaysOnVpn">
        <source>Always-on VPN</source>
        <translation>हमेशा चालू वीपीएन</translation>
    </message>
    <message id="deleteAction">
        <source>Delete</source>
        <extracomment>Button that deletes the account.</extracomment>
        <translation>हटाएं</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>थीम</translation>
    </message>
    <message id="themeSystem">
        <source>System</source>
        <extracomment>Theme option: follow the system&apos;s light or dark setting.</extracomment>
        <translation>सिस्टम</translation>
    </message>
    <message id="themeLight">
        <source>Light</source>
        <extracomment>Theme option.</extracomment>
        <translation>लाइट</translation>
    </message>
    <message id="themeDark">
        <source>Dark</source>
        <extracomment>Theme option.</extracomment>
        <translation>डार्क</translation>
    </message>
    <message id="keepAutoConnectReliable">
        <source>Keep auto-connect reliable</source>
        <translation>ऑटो-कनेक्ट को भरोसेमंद बनाए रखें</translation>
    </message>
    <message id="backgroundPermissionBody">
        <source>Allow Morvane VPN to run in the background so it can reconnect after a reboot or network change. Android may otherwise pause it to save battery.</source>
        <extracomment>Keep the names Morvane VPN and Android in Latin letters.</extracomment>
        <translation>Morvane VPN को बैकग्राउंड में चलने दें ताकि रीबूट या नेटवर्क बदलने के बाद पुनः कनेक्ट हो सके। अन्यथा Android इसे बैटरी बचाने के लिए रोक सकता है।</translation>
    </message>
    <message id="notNow">
        <source>Not now</source>
        <translation>अभी नहीं</translation>
    </message>
    <message id="allow">
        <source>Allow</source>
        <translation>अनुमति दें</translation>
    </message>
    <message id="deleteAccountWarning">
        <source>This action is irreversible. All your data will be permanently deleted.</source>
        <translation>यह कार्रवाई वापस नहीं ली जा सकती। आपका सारा डेटा स्थायी रूप से हटा दिया जाएगा।</translation>
    </message>
    <message id="profileUpdated">
        <source>Profile updated</source>
        <translation>प्रोफ़ाइल अपडेट हो गई</translation>
    </message>
    <message id="profileUpdateFailed">
        <source>Could not update profile</source>
        <translation>प्रोफ़ाइल अपडेट नहीं हो सकी</translation>
    </message>
    <message id="saveChanges">
        <source>Save Changes</source>
        <translation>बदलाव सहेजें</translation>
    </message>
    <message id="disconnectAction">
        <source>Disconnect</source>
        <extracomment>The connect button's accessible name while a tap disconnects.</extracomment>
        <translation>डिस्कनेक्ट करें</translation>
    </message>
</context>
</TS>
