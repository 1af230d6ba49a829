<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>AppL10n</name>
    <message id="connecting">
        <source>Connecting…</source>
        <extracomment>Connection status under the connect button, shown in capitals. Ends in the ellipsis character.</extracomment>
        <translation>جارٍ الاتصال…</translation>
    </message>
    <message id="statusProtected">
        <source>Protected</source>
        <extracomment>Connection status under the connect button, shown in capitals.</extracomment>
        <translation>محمي</translation>
    </message>
    <message id="tapToConnect">
        <source>Tap to Connect</source>
        <extracomment>Caption around the connect button, shown in capitals.</extracomment>
        <translation>اضغط للاتصال</translation>
    </message>
    <message id="editProfile">
        <source>Edit Profile</source>
        <translation>تعديل الملف الشخصي</translation>
    </message>
    <message id="privacyDashboard">
        <source>Privacy Dashboard</source>
        <translation>لوحة الخصوصية</translation>
    </message>
    <message id="speedTest">
        <source>Speed Test</source>
        <translation>اختبار السرعة</translation>
    </message>
    <message id="devices">
        <source>Devices</source>
        <translation>الأجهزة</translation>
    </message>
    <message id="activeSessions">
        <source>Active Sessions</source>
        <translation>الجلسات النشطة</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message id="signOut">
        <source>Sign Out</source>
        <translation>تسجيل الخروج</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
    <message id="chooseLanguage">
        <source>Choose language</source>
        <translation>اختر اللغة</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>الحساب</translation>
    </message>
    <message id="vpn">
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message id="notifications">
        <source>Notifications</source>
        <translation>الإشعارات</translation>
    </message>
    <message id="privacy">
        <source>Privacy</source>
        <translation>الخصوصية</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>المظهر</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>مفتاح الإيقاف</translation>
    </message>
    <message id="splitTunneling">
        <source>Split Tunneling</source>
        <translation>النفق المنقسم</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-Connect</source>
        <translation>الاتصال التلقائي</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message id="download">
        <source>Download</source>
        <extracomment>Speed test measurement: download speed.</extracomment>
        <translation>تنزيل</translation>
    </message>
    <message id="upload">
        <source>Upload</source>
        <extracomment>Speed test measurement: upload speed.</extracomment>
        <translation>رفع</translation>
    </message>
    <message id="ping">
        <source>Ping</source>
        <extracomment>Speed test measurement: round-trip time.</extracomment>
        <translation>بينغ</translation>
    </message>
    <message id="changePassword">
        <source>Change Password</source>
        <translation>تغيير كلمة المرور</translation>
    </message>
    <message id="systemDefault">
        <source>System default</source>
        <extracomment>Language list entry: follow the system&apos;s language.</extracomment>
        <translation>لغة النظام</translation>
    </message>
    <message id="pushNotifications">
        <source>Push Notifications</source>
        <translation>الإشعارات الفورية</translation>
    </message>
    <message id="exportMyData">
        <source>Export My Data</source>
        <translation>تصدير بياناتي</translation>
    </message>
    <message id="privacyPolicy">
        <source>Privacy Policy</source>
        <translation>سياسة الخصوصية</translation>
    </message>
    <message id="termsOfUse">
        <source>Terms of Use</source>
        <translation>شروط الاستخدام</translation>
    </message>
    <message id="deleteAccount">
        <source>Delete Account</source>
        <translation>حذف الحساب</translation>
    </message>
    <message id="accountActions">
        <source>Account Actions</source>
        <translation>إجراءات الحساب</translation>
    </message>
    <message id="statusExposed">
        <source>Exposed</source>
        <extracomment>Connection status while no tunnel protects the device, shown in capitals.</extracomment>
        <translation>مكشوف</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting…</source>
        <extracomment>Connection status under the connect button, shown in capitals. Ends in the ellipsis character.</extracomment>
        <translation>جارٍ قطع الاتصال…</translation>
    </message>
    <message id="realIpVisible">
        <source>Your real IP is visible</source>
        <translation>عنوان IP الحقيقي الخاص بك ظاهر</translation>
    </message>
    <message id="welcomeBack">
        <source>Welcome back</source>
        <translation>مرحبًا بعودتك</translation>
    </message>
    <message id="signInToYourAccount">
        <source>Sign in to your account</source>
        <translation>سجّل الدخول إلى حسابك</translation>
    </message>
    <message id="emailAddress">
        <source>Email address</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message id="emailRequired">
        <source>Email is required</source>
        <translation>البريد الإلكتروني مطلوب</translation>
    </message>
    <message id="enterValidEmail">
        <source>Enter a valid email</source>
        <translation>أدخل بريدًا إلكترونيًا صالحًا</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message id="passwordRequired">
        <source>Password is required</source>
        <translation>كلمة المرور مطلوبة</translation>
    </message>
    <message id="passwordRuleHint">
        <source>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</translation>
    </message>
    <message id="passwordTooShort">
        <source>Password must be at least 6 characters</source>
        <translation>يجب أن تتكون كلمة المرور من 6 أحرف على الأقل</translation>
    </message>
    <message id="forgotPassword">
        <source>Forgot password?</source>
        <translation>نسيت كلمة المرور؟</translation>
    </message>
    <message id="signIn">
        <source>Sign In</source>
        <translation>تسجيل الدخول</translation>
    </message>
    <message id="signUp">
        <source>Sign up</source>
        <translation>سجّل الآن</translation>
    </message>
    <message id="createAccount">
        <source>Create account</source>
        <translation>إنشاء حساب</translation>
    </message>
    <message id="firstName">
        <source>First name</source>
        <translation>الاسم الأول</translation>
    </message>
    <message id="lastName">
        <source>Last name</source>
        <translation>اسم العائلة</translation>
    </message>
    <message id="confirmPassword">
        <source>Confirm password</source>
        <translation>تأكيد كلمة المرور</translation>
    </message>
    <message id="passwordsDoNotMatch">
        <source>Passwords do not match</source>
        <translation>كلمتا المرور غير متطابقتين</translation>
    </message>
    <message id="agreeToTermsPrefix">
        <source>I agree to the </source>
        <extracomment>Starts the line &quot;I agree to the Terms of Use and Privacy Policy.&quot;; the two page names follow as links. Keep the trailing space unless the language writes none before the link.</extracomment>
        <translation>أوافق على </translation>
    </message>
    <message id="alreadyHaveAccount">
        <source>Already have an account? </source>
        <extracomment>The link &quot;Sign In&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>لديك حساب بالفعل؟ </translation>
    </message>
    <message id="dontHaveAccount">
        <source>Don&apos;t have an account? </source>
        <extracomment>The link &quot;Sign up&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>ليس لديك حساب؟ </translation>
    </message>
    <message id="joinThousands">
        <source>Join thousands of users protecting their privacy</source>
        <translation>انضم إلى آلاف المستخدمين الذين يحمون خصوصيتهم</translation>
    </message>
    <message id="privacyScore">
        <source>Privacy score</source>
        <extracomment>Caption under the privacy score, shown in capitals.</extracomment>
        <translation>درجة الخصوصية</translation>
    </message>
    <message id="vpnConnected">
        <source>VPN Connected</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>VPN متصل</translation>
    </message>
    <message id="trafficEncrypted">
        <source>Your traffic is encrypted</source>
        <translation>حركة بياناتك مشفّرة</translation>
    </message>
    <message id="youAreExposed">
        <source>You are exposed</source>
        <translation>اتصالك مكشوف</translation>
    </message>
    <message id="encryption">
        <source>Encryption</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>التشفير</translation>
    </message>
    <message id="connectToEncrypt">
        <source>Connect to encrypt</source>
        <translation>اتصل لتفعيل التشفير</translation>
    </message>
    <message id="blocksLeaksIfVpnDrops">
        <source>Blocks leaks if VPN drops</source>
        <translation>يمنع تسرّب البيانات إذا انقطع اتصال VPN</translation>
    </message>
    <message id="turnOnInSettings">
        <source>Turn on in Settings</source>
        <translation>فعّله من الإعدادات</translation>
    </message>
    <message id="adTrackerBlocking">
        <source>Ad &amp; Tracker Blocking</source>
        <translation>حظر الإعلانات والمتتبّعات</translation>
    </message>
    <message id="blockingAdsTrackers">
        <source>Blocking ads &amp; trackers</source>
        <translation>يتم حظر الإعلانات والمتتبّعات</translation>
    </message>
    <message id="disabled">
        <source>Disabled</source>
        <extracomment>Ad and tracker blocking is switched off.</extracomment>
        <translation>معطّل</translation>
    </message>
    <message id="dnsLeakProtection">
        <source>DNS Leak Protection</source>
        <translation>الحماية من تسرّب DNS</translation>
    </message>
    <message id="dnsOverHttpsViaTunnel">
        <source>DNS over HTTPS via tunnel</source>
        <translation>DNS عبر HTTPS من خلال النفق</translation>
    </message>
    <message id="activeWhenConnected">
        <source>Active when connected</source>
        <translation>تعمل عند الاتصال</translation>
    </message>
    <message id="noLogsPolicy">
        <source>No-Logs Policy</source>
        <translation>سياسة عدم الاحتفاظ بالسجلات</translation>
    </message>
    <message id="neverLogActivity">
        <source>We never log your activity</source>
        <translation>لا نسجّل نشاطك أبدًا</translation>
    </message>
    <message id="stronglyProtected">
        <source>Strongly protected</source>
        <translation>حماية قوية</translation>
    </message>
    <message id="partiallyProtected">
        <source>Partially protected</source>
        <translation>حماية جزئية</translation>
    </message>
    <message id="atRisk">
        <source>At risk</source>
        <translation>معرّض للخطر</translation>
    </message>
    <message id="adsTrackersBlocked">
        <source>Ads &amp; Trackers Blocked</source>
        <translation>الإعلانات والمتتبّعات المحظورة</translation>
    </message>
    <message id="yourResults">
        <source>Your results</source>
        <translation>نتائجك</translation>
    </message>
    <message id="tapToTestConnection">
        <source>Tap to test your connection</source>
        <translation>اضغط لاختبار اتصالك</translation>
    </message>
    <message id="go">
        <source>Go</source>
        <extracomment>Button that starts the speed test, shown in capitals inside a small disc.</extracomment>
        <translation>ابدأ</translation>
    </message>
    <message id="again">
        <source>Again</source>
        <extracomment>Button that runs the speed test again, shown in capitals inside a small disc.</extracomment>
        <translation>مجددًا</translation>
    </message>
    <message id="jitter">
        <source>Jitter</source>
        <extracomment>Speed test measurement: variation of the round-trip time.</extracomment>
        <translation>التذبذب</translation>
    </message>
    <message id="loss">
        <source>Loss</source>
        <extracomment>Speed test measurement: packet loss.</extracomment>
        <translation>فقد الحزم</translation>
    </message>
    <message id="noDevicesRegistered">
        <source>No devices registered</source>
        <translation>لا توجد أجهزة مسجّلة</translation>
    </message>
    <message id="removeDevice">
        <source>Remove Device</source>
        <translation>إزالة الجهاز</translation>
    </message>
    <message id="remove">
        <source>Remove</source>
        <extracomment>Button that removes a device from the account.</extracomment>
        <translation>إزالة</translation>
    </message>
    <message id="thisDevice">
        <source>This device</source>
        <translation>هذا الجهاز</translation>
    </message>
    <message id="signOutAll">
        <source>Sign Out All</source>
        <translation>تسجيل الخروج من الكل</translation>
    </message>
    <message id="noActiveSessions">
        <source>No active sessions</source>
        <translation>لا توجد جلسات نشطة</translation>
    </message>
    <message id="signOutAllDevices">
        <source>Sign Out All Devices</source>
        <translation>تسجيل الخروج من جميع الأجهزة</translation>
    </message>
    <message id="current">
        <source>Current</source>
        <extracomment>Badge on the session of this device.</extracomment>
        <translation>الحالية</translation>
    </message>
    <message id="passwordChanged">
        <source>Password changed successfully</source>
        <translation>تم تغيير كلمة المرور بنجاح</translation>
    </message>
    <message id="updateYourPassword">
        <source>Update your password</source>
        <translation>حدّث كلمة المرور</translation>
    </message>
    <message id="currentPassword">
        <source>Current password</source>
        <translation>كلمة المرور الحالية</translation>
    </message>
    <message id="required">
        <source>Required</source>
        <extracomment>Error under an empty field.</extracomment>
        <translation>مطلوب</translation>
    </message>
    <message id="newPassword">
        <source>New password</source>
        <translation>كلمة المرور الجديدة</translation>
    </message>
    <message id="passwordRuleError">
        <source>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</translation>
    </message>
    <message id="mustDifferFromCurrent">
        <source>Must differ from current password</source>
        <translation>يجب أن تختلف عن كلمة المرور الحالية</translation>
    </message>
    <message id="confirmNewPassword">
        <source>Confirm new password</source>
        <translation>تأكيد كلمة المرور الجديدة</translation>
    </message>
    <message id="updatePassword">
        <source>Update Password</source>
        <translation>تحديث كلمة المرور</translation>
    </message>
    <message id="resetPassword">
        <source>Reset Password</source>
        <translation>إعادة تعيين كلمة المرور</translation>
    </message>
    <message id="forgotYourPassword">
        <source>Forgot your password?</source>
        <translation>هل نسيت كلمة المرور؟</translation>
    </message>
    <message id="sendResetLink">
        <source>Send Reset Link</source>
        <translation>إرسال رابط إعادة التعيين</translation>
    </message>
    <message id="checkYourEmail">
        <source>Check your email</source>
        <translation>تحقّق من بريدك الإلكتروني</translation>
    </message>
    <message id="backToSignIn">
        <source>Back to Sign In</source>
        <translation>العودة إلى تسجيل الدخول</translation>
    </message>
    <message id="killSwitchDescription">
        <source>Block traffic if VPN drops</source>
        <translation>حظر حركة البيانات إذا انقطع اتصال VPN</translation>
    </message>
    <message id="splitTunnelingDescription">
        <source>Let chosen apps bypass the VPN</source>
        <translation>السماح لتطبيقات مختارة بتجاوز VPN</translation>
    </message>
    <message id="autoConnectDescription">
        <source>Connect on untrusted networks</source>
        <translation>الاتصال على الشبكات غير الموثوقة</translation>
    </message>
    <message id="pushNotificationsDescription">
        <source>Connection status &amp; security alerts</source>
        <translation>حالة الاتصال وتنبيهات الأمان</translation>
    </message>
    <message id="biometricLoginDescription">
        <source>Unlock with fingerprint or face</source>
        <translation>افتح القفل ببصمة الإصبع أو الوجه</translation>
    </message>
    <message id="reconnectOnRestartDescription">
        <source>Auto-connect after the phone reboots</source>
        <translation>الاتصال تلقائيًا بعد إعادة تشغيل الهاتف</translation>
    </message>
    <message id="autoConnectMobileDescription">
        <source>Stay protected on cellular networks</source>
        <translation>ابقَ محميًا على شبكات الهاتف المحمول</translation>
    </message>
    <message id="autoConnectWifiDescription">
        <source>Protect every Wi-Fi you join, including public hotspots</source>
        <translation>احمِ كل شبكة Wi-Fi تنضم إليها، بما في ذلك نقاط الاتصال العامة</translation>
    </message>
    <message id="shareDiagnosticsDescription">
        <source>Anonymous crash reports — no personal data</source>
        <extracomment>Keep the dash.</extracomment>
        <translation>تقارير أعطال مجهولة الهوية — دون بيانات شخصية</translation>
    </message>
    <message id="chooseAppsToExclude">
        <source>Choose Apps to Exclude</source>
        <translation>اختر التطبيقات المستثناة</translation>
    </message>
    <message id="biometricLogin">
        <source>Biometric Login</source>
        <translation>الدخول بالقياسات الحيوية</translation>
    </message>
    <message id="reconnectOnRestart">
        <source>Reconnect on Restart</source>
        <translation>إعادة الاتصال بعد إعادة التشغيل</translation>
    </message>
    <message id="autoConnectWifi">
        <source>Auto-connect on Wi-Fi</source>
        <translation>الاتصال التلقائي عبر Wi-Fi</translation>
    </message>
    <message id="autoConnectMobile">
        <source>Auto-connect on mobile data</source>
        <translation>الاتصال التلقائي عبر بيانات الجوال</translation>
    </message>
    <message id="shareDiagnostics">
        <source>Share Diagnostics</source>
        <translation>مشاركة بيانات التشخيص</translation>
    </message>
    <message id="alwaysOnVpn">
        <source>Always-on VPN</source>
        <translation>VPN دائم التشغيل</translation>
    </message>
    <message id="deleteAction">
        <source>Delete</source>
        <extracomment>Button that deletes the account.</extracomment>
        <translation>حذف</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>السمة</translation>
    </message>
    <message id="themeSystem">
        <source>System</source>
        <extracomment>Theme option: follow the system&apos;s light or dark setting.</extracomment>
        <translation>النظام</translation>
    </message>
    <message id="themeLight">
        <source>Light</source>
        <extracomment>Theme option.</extracomment>
        <translation>فاتح</translation>
    </message>
    <message id="themeDark">
        <source>Dark</source>
        <extracomment>Theme option.</extracomment>
        <translation>داكن</translation>
    </message>
    <message id="keepAutoConnectReliable">
        <source>Keep auto-connect reliable</source>
        <translation>حافظ على موثوقية الاتصال التلقائي</translation>
    </message>
    <message id="backgroundPermissionBody">
        <source>Allow Morvane VPN to run in the background so it can reconnect after a reboot or network change. Android may otherwise pause it to save battery.</source>
        <extracomment>Keep the names Morvane VPN and Android in Latin letters.</extracomment>
        <translation>اسمح لـ Morvane VPN بالعمل في الخلفية لإعادة الاتصال بعد إعادة التشغيل أو تغيير الشبكة. وإلا قد يوقفه Android لتوفير البطارية.</translation>
    </message>
    <message id="notNow">
        <source>Not now</source>
        <translation>ليس الآن</translation>
    </message>
    <message id="allow">
        <source>Allow</source>
        <translation>السماح</translation>
    </message>
    <message id="deleteAccountWarning">
        <source>This action is irreversible. All your data will be permanently deleted.</source>
        <translation>لا يمكن التراجع عن هذا الإجراء. سيتم حذف جميع بياناتك نهائيًا.</translation>
    </message>
    <message id="profileUpdated">
        <source>Profile updated</source>
        <translation>تم تحديث الملف الشخصي</translation>
    </message>
    <message id="profileUpdateFailed">
        <source>Could not update profile</source>
        <translation>تعذّر تحديث الملف الشخصي</translation>
    </message>
    <message id="saveChanges">
        <source>Save Changes</source>
        <translation>حفظ التغييرات</translation>
    </message>
    <message id="disconnectAction">
        <source>Disconnect</source>
        <extracomment>The connect button's accessible name while a tap disconnects.</extracomment>
        <translation>قطع الاتصال</translation>
    </message>
</context>
</TS>
