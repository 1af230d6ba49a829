<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>AppL10n</name>
    <message id="connecting">
        <source>Connecting…</source>
        <extracomment>Connection status under the connect button, shown in capitals. Ends in the ellipsis character.</extracomment>
        <translation>Подключение…</translation>
    </message>
    <message id="statusProtected">
        <source>Protected</source>
        <extracomment>Connection status under the connect button, shown in capitals.</extracomment>
        <translation>Защищено</translation>
    </message>
    <message id="tapToConnect">
        <source>Tap to Connect</source>
        <extracomment>Caption around the connect button, shown in capitals.</extracomment>
        <translation>Нажмите, чтобы подключиться</translation>
    </message>
    <message id="editProfile">
        <source>Edit Profile</source>
        <translation>Редактировать профиль</translation>
    </message>
    <message id="privacyDashboard">
        <source>Privacy Dashboard</source>
        <translation>Панель конфиденциальности</translation>
    </message>
    <message id="speedTest">
        <source>Speed Test</source>
        <translation>Тест скорости</translation>
    </message>
    <message id="devices">
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message id="activeSessions">
        <source>Active Sessions</source>
        <translation>Активные сеансы</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message id="signOut">
        <source>Sign Out</source>
        <translation>Выйти</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message id="chooseLanguage">
        <source>Choose language</source>
        <translation>Выберите язык</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Аккаунт</translation>
    </message>
    <message id="vpn">
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message id="notifications">
        <source>Notifications</source>
        <translation>Уведомления</translation>
    </message>
    <message id="privacy">
        <source>Privacy</source>
        <translation>Конфиденциальность</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>Оформление</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>Kill Switch</translation>
    </message>
    <message id="splitTunneling">
        <source>Split Tunneling</source>
        <translation>Раздельное туннелирование</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-Connect</source>
        <translation>Автоподключение</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="download">
        <source>Download</source>
        <extracomment>Speed test measurement: download speed.</extracomment>
        <translation>Загрузка</translation>
    </message>
    <message id="upload">
        <source>Upload</source>
        <extracomment>Speed test measurement: upload speed.</extracomment>
        <translation>Отдача</translation>
    </message>
    <message id="ping">
        <source>Ping</source>
        <extracomment>Speed test measurement: round-trip time.</extracomment>
        <translation>Пинг</translation>
    </message>
    <message id="changePassword">
        <source>Change Password</source>
        <translation>Сменить пароль</translation>
    </message>
    <message id="systemDefault">
        <source>System default</source>
        <extracomment>Language list entry: follow the system&apos;s language.</extracomment>
        <translation>Язык системы</translation>
    </message>
    <message id="pushNotifications">
        <source>Push Notifications</source>
        <translation>Push-уведомления</translation>
    </message>
    <message id="exportMyData">
        <source>Export My Data</source>
        <translation>Экспорт моих данных</translation>
    </message>
    <message id="privacyPolicy">
        <source>Privacy Policy</source>
        <translation>Политика конфиденциальности</translation>
    </message>
    <message id="termsOfUse">
        <source>Terms of Use</source>
        <translation>Условия использования</translation>
    </message>
    <message id="deleteAccount">
        <source>Delete Account</source>
        <translation>Удалить аккаунт</translation>
    </message>
    <message id="accountActions">
        <source>Account Actions</source>
        <translation>Действия с аккаунтом</translation>
    </message>
    <message id="statusExposed">
        <source>Exposed</source>
        <extracomment>Connection status while no tunnel protects the device, shown in capitals.</extracomment>
        <translation>Не защищено</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting…</source>
        <extracomment>Connection status under the connect button, shown in capitals. Ends in the ellipsis character.</extracomment>
        <translation>Отключение…</translation>
    </message>
    <message id="realIpVisible">
        <source>Your real IP is visible</source>
        <translation>Ваш реальный IP-адрес виден</translation>
    </message>
    <message id="welcomeBack">
        <source>Welcome back</source>
        <translation>С возвращением</translation>
    </message>
    <message id="signInToYourAccount">
        <source>Sign in to your account</source>
        <translation>Войдите в свой аккаунт</translation>
    </message>
    <message id="emailAddress">
        <source>Email address</source>
        <translation>Электронная почта</translation>
    </message>
    <message id="emailRequired">
        <source>Email is required</source>
        <translation>Укажите электронную почту</translation>
    </message>
    <message id="enterValidEmail">
        <source>Enter a valid email</source>
        <translation>Введите корректный адрес электронной почты</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message id="passwordRequired">
        <source>Password is required</source>
        <translation>Введите пароль</translation>
    </message>
    <message id="passwordRuleHint">
        <source>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</translation>
    </message>
    <message id="passwordTooShort">
        <source>Password must be at least 6 characters</source>
        <translation>Пароль должен содержать не менее 6 символов</translation>
    </message>
    <message id="forgotPassword">
        <source>Forgot password?</source>
        <translation>Забыли пароль?</translation>
    </message>
    <message id="signIn">
        <source>Sign In</source>
        <translation>Войти</translation>
    </message>
    <message id="signUp">
        <source>Sign up</source>
        <translation>Зарегистрироваться</translation>
    </message>
    <message id="createAccount">
        <source>Create account</source>
        <translation>Создать аккаунт</translation>
    </message>
    <message id="firstName">
        <source>First name</source>
        <translation>Имя</translation>
    </message>
    <message id="lastName">
        <source>Last name</source>
        <translation>Фамилия</translation>
    </message>
    <message id="confirmPassword">
        <source>Confirm password</source>
        <translation>Подтвердите пароль</translation>
    </message>
    <message id="passwordsDoNotMatch">
        <source>Passwords do not match</source>
        <translation>Пароли не совпадают</translation>
    </message>
    <message id="agreeToTermsPrefix">
        <source>I agree to the </source>
        <extracomment>Starts the line &quot;I agree to the Terms of Use and Privacy Policy.&quot;; the two page names follow as links. Keep the trailing space unless the language writes none before the link.</extracomment>
        <translation>Я принимаю </translation>
    </message>
    <message id="alreadyHaveAccount">
        <source>Already have an account? </source>
        <extracomment>The link &quot;Sign In&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>Уже есть аккаунт? </translation>
    </message>
    <message id="dontHaveAccount">
        <source>Don&apos;t have an account? </source>
        <extracomment>The link &quot;Sign up&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>Нет аккаунта? </translation>
    </message>
    <message id="joinThousands">
        <source>Join thousands of users protecting their privacy</source>
        <translation>Присоединяйтесь к тысячам пользователей, которые защищают свою конфиденциальность</translation>
    </message>
    <message id="privacyScore">
        <source>Privacy score</source>
        <extracomment>Caption under the privacy score, shown in capitals.</extracomment>
        <translation>Оценка конфиденциальности</translation>
    </message>
    <message id="vpnConnected">
        <source>VPN Connected</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>VPN подключён</translation>
    </message>
    <message id="trafficEncrypted">
        <source>Your traffic is encrypted</source>
        <translation>Ваш трафик зашифрован</translation>
    </message>
    <message id="youAreExposed">
        <source>You are exposed</source>
        <translation>Вы не защищены</translation>
    </message>
    <message id="encryption">
        <source>Encryption</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>Шифрование</translation>
    </message>
    <message id="connectToEncrypt">
        <source>Connect to encrypt</source>
        <translation>Подключитесь для шифрования</translation>
    </message>
    <message id="blocksLeaksIfVpnDrops">
        <source>Blocks leaks if VPN drops</source>
        <translation>Блокирует утечки при обрыве VPN</translation>
    </message>
    <message id="turnOnInSettings">
        <source>Turn on in Settings</source>
        <translation>Включите в настройках</translation>
    </message>
    <message id="adTrackerBlocking">
        <source>Ad &amp; Tracker Blocking</source>
        <translation>Блокировка рекламы и трекеров</translation>
    </message>
    <message id="blockingAdsTrackers">
        <source>Blocking ads &amp; trackers</source>
        <translation>Реклама и трекеры блокируются</translation>
    </message>
    <message id="disabled">
        <source>Disabled</source>
        <extracomment>Ad and tracker blocking is switched off.</extracomment>
        <translation>Отключено</translation>
    </message>
    <message id="dnsLeakProtection">
        <source>DNS Leak Protection</source>
        <translation>Защита от утечек DNS</translation>
    </message>
    <message id="dnsOverHttpsViaTunnel">
        <source>DNS over HTTPS via tunnel</source>
        <translation>DNS через HTTPS по туннелю</translation>
    </message>
    <message id="activeWhenConnected">
        <source>Active when connected</source>
        <translation>Работает при подключении</translation>
    </message>
    <message id="noLogsPolicy">
        <source>No-Logs Policy</source>
        <translation>Политика отсутствия логов</translation>
    </message>
    <message id="neverLogActivity">
        <source>We never log your activity</source>
        <translation>Мы никогда не записываем ваши действия</translation>
    </message>
    <message id="stronglyProtected">
        <source>Strongly protected</source>
        <translation>Надёжная защита</translation>
    </message>
    <message id="partiallyProtected">
        <source>Partially protected</source>
        <translation>Частичная защита</translation>
    </message>
    <message id="atRisk">
        <source>At risk</source>
        <translation>Под угрозой</translation>
    </message>
    <message id="adsTrackersBlocked">
        <source>Ads &amp; Trackers Blocked</source>
        <translation>Заблокировано рекламы и трекеров</translation>
    </message>
    <message id="yourResults">
        <source>Your results</source>
        <translation>Ваши результаты</translation>
    </message>
    <message id="tapToTestConnection">
        <source>Tap to test your connection</source>
        <translation>Нажмите, чтобы проверить соединение</translation>
    </message>
    <message id="go">
        <source>Go</source>
        <extracomment>Button that starts the speed test, shown in capitals inside a small disc.</extracomment>
        <translation>Старт</translation>
    </message>
    <message id="again">
        <source>Again</source>
        <extracomment>Button that runs the speed test again, shown in capitals inside a small disc.</extracomment>
        <translation>Ещё раз</translation>
    </message>
    <message id="jitter">
        <source>Jitter</source>
        <extracomment>Speed test measurement: variation of the round-trip time.</extracomment>
        <translation>Джиттер</translation>
    </message>
    <message id="loss">
        <source>Loss</source>
        <extracomment>Speed test measurement: packet loss.</extracomment>
        <translation>Потери</translation>
    </message>
    <message id="noDevicesRegistered">
        <source>No devices registered</source>
        <translation>Нет зарегистрированных устройств</translation>
    </message>
    <message id="removeDevice">
        <source>Remove Device</source>
        <translation>Удалить устройство</translation>
    </message>
    <message id="remove">
        <source>Remove</source>
        <extracomment>Button that removes a device from the account.</extracomment>
        <translation>Удалить</translation>
    </message>
    <message id="thisDevice">
        <source>This device</source>
        <translation>Это устройство</translation>
    </message>
    <message id="signOutAll">
        <source>Sign Out All</source>
        <translation>Выйти везде</translation>
    </message>
    <message id="noActiveSessions">
        <source>No active sessions</source>
        <translation>Нет активных сеансов</translation>
    </message>
    <message id="signOutAllDevices">
        <source>Sign Out All Devices</source>
        <translation>Выйти на всех устройствах</translation>
    </message>
    <message id="current">
        <source>Current</source>
        <extracomment>Badge on the session of this device.</extracomment>
        <translation>Текущий</translation>
    </message>
    <message id="passwordChanged">
        <source>Password changed successfully</source>
        <translation>Пароль успешно изменён</translation>
    </message>
    <message id="updateYourPassword">
        <source>Update your password</source>
        <translation>Обновите пароль</translation>
    </message>
    <message id="currentPassword">
        <source>Current password</source>
        <translation>Текущий пароль</translation>
    </message>
    <message id="required">
        <source>Required</source>
        <extracomment>Error under an empty field.</extracomment>
        <translation>Обязательное поле</translation>
    </message>
    <message id="newPassword">
        <source>New password</source>
        <translation>Новый пароль</translation>
    </message>
    <message id="passwordRuleError">
        <source>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</translation>
    </message>
    <message id="mustDifferFromCurrent">
        <source>Must differ from current password</source>
        <translation>Должен отличаться от текущего пароля</translation>
    </message>
    <message id="confirmNewPassword">
        <source>Confirm new password</source>
        <translation>Подтвердите новый пароль</translation>
    </message>
    <message id="updatePassword">
        <source>Update Password</source>
        <translation>Обновить пароль</translation>
    </message>
    <message id="resetPassword">
        <source>Reset Password</source>
        <translation>Сброс пароля</translation>
    </message>
    <message id="forgotYourPassword">
        <source>Forgot your password?</source>
        <translation>Не помните пароль?</translation>
    </message>
    <message id="sendResetLink">
        <source>Send Reset Link</source>
        <translation>Отправить ссылку для сброса</translation>
    </message>
    <message id="checkYourEmail">
        <source>Check your email</source>
        <translation>Проверьте почту</translation>
    </message>
    <message id="backToSignIn">
        <source>Back to Sign In</source>
        <translation>Вернуться ко входу</translation>
    </message>
    <message id="killSwitchDescription">
        <source>Block traffic if VPN drops</source>
        <translation>Блокировать трафик при обрыве VPN</translation>
    </message>
    <message id="splitTunnelingDescription">
        <source>Let chosen apps bypass the VPN</source>
        <translation>Пускать выбранные приложения в обход VPN</translation>
    </message>
    <message id="autoConnectDescription">
        <source>Connect on untrusted networks</source>
        <translation>Подключаться в ненадёжных сетях</translation>
    </message>
    <message id="pushNotificationsDescription">
        <source>Connection status &amp; security alerts</source>
        <translation>Статус подключения и предупреждения безопасности</translation>
    </message>
    <message id="biometricLoginDescription">
        <source>Unlock with fingerprint or face</source>
        <translation>Разблокировка по отпечатку пальца или лицу</translation>
    </message>
    <message id="reconnectOnRestartDescription">
        <source>Auto-connect after the phone reboots</source>
        <translation>Автоподключение после перезагрузки телефона</translation>
    </message>
    <message id="autoConnectMobileDescription">
        <source>Stay protected on cellular networks</source>
        <translation>Оставайтесь под защитой в мобильных сетях</translation>
    </message>
    <message id="autoConnectWifiDescription">
        <source>Protect every Wi-Fi you join, including public hotspots</source>
        <translation>Защищайте каждую сеть Wi-Fi, к которой подключаетесь, включая публичные точки доступа</translation>
    </message>
    <message id="shareDiagnosticsDescription">
        <source>Anonymous crash reports — no personal data</source>
        <extracomment>Keep the dash.</extracomment>
        <translation>Анонимные отчёты о сбоях — без личных данных</translation>
    </message>
    <message id="chooseAppsToExclude">
        <source>Choose Apps to Exclude</source>
        <translation>Выбрать приложения-исключения</translation>
    </message>
    <message id="biometricLogin">
        <source>Biometric Login</source>
        <translation>Биометрический вход</translation>
    </message>
    <message id="reconnectOnRestart">
        <source>Reconnect on Restart</source>
        <translation>Переподключение после перезагрузки</translation>
    </message>
    <message id="autoConnectWifi">
        <source>Auto-connect on Wi-Fi</source>
        <translation>Автоподключение в Wi-Fi</translation>
    </message>
    <message id="autoConnectMobile">
        <source>Auto-connect on mobile data</source>
        <translation>Автоподключение в мобильной сети</translation>
    </message>
    <message id="shareDiagnostics">
        <source>Share Diagnostics</source>
        <translation>Отправлять диагностику</translation>
    </message>
    <message id="alwaysOnVpn">
        <source>Always-on VPN</source>
        <translation>Постоянная VPN</translation>
    </message>
    <message id="deleteAction">
        <source>Delete</source>
        <extracomment>Button that deletes the account.</extracomment>
        <translation>Удалить</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Тема</translation>
    </message>
    <message id="themeSystem">
        <source>System</source>
        <extracomment>Theme option: follow the system&apos;s light or dark setting.</extracomment>
        <translation>Системная</translation>
    </message>
    <message id="themeLight">
        <source>Light</source>
        <extracomment>Theme option.</extracomment>
        <translation>Светлая</translation>
    </message>
    <message id="themeDark">
        <source>Dark</source>
        <extracomment>Theme option.</extracomment>
        <translation>Тёмная</translation>
    </message>
    <message id="keepAutoConnectReliable">
        <source>Keep auto-connect reliable</source>
        <translation>Сохраните надёжность автоподключения</translation>
    </message>
    <message id="backgroundPermissionBody">
        <source>Allow Morvane VPN to run in the background so it can reconnect after a reboot or network change. Android may otherwise pause it to save battery.</source>
        <extracomment>Keep the names Morvane VPN and Android in Latin letters.</extracomment>
        <translation>Разрешите Morvane VPN работать в фоне, чтобы переподключаться после перезагрузки или смены сети. Иначе Android может приостановить его для экономии заряда.</translation>
    </message>
    <message id="notNow">
        <source>Not now</source>
        <translation>Не сейчас</translation>
    </message>
    <message id="allow">
        <source>Allow</source>
        <translation>Разрешить</translation>
    </message>
    <message id="deleteAccountWarning">
        <source>This action is irreversible. All your data will be permanently deleted.</source>
        <translation>Это действие необратимо. Все ваши данные будут удалены без возможности восстановления.</translation>
    </message>
    <message id="profileUpdated">
        <source>Profile updated</source>
        <translation>Профиль обновлён</translation>
    </message>
    <message id="profileUpdateFailed">
        <source>Could not update profile</source>
        <translation>Не удалось обновить профиль</translation>
    </message>
    <message id="saveChanges">
        <source>Save Changes</source>
        <translation>Сохранить изменения</translation>
    </message>
    <message id="disconnectAction">
        <source>Disconnect</source>
        <extracomment>The connect button's accessible name while a tap disconnects.</extracomment>
        <translation>Отключить</translation>
    </message>
</context>
</TS>
