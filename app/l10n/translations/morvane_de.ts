<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AppL10n</name>
    <message id="connecting">
        <source>Connecting…</source>
        <extracomment>Connection status under the connect button, shown in capitals. Ends in the ellipsis character.</extracomment>
        <translation>Verbinden…</translation>
    </message>
    <message id="statusProtected">
        <source>Protected</source>
        <extracomment>Connection status under the connect button, shown in capitals.</extracomment>
        <translation>Geschützt</translation>
    </message>
    <message id="tapToConnect">
        <source>Tap to Connect</source>
        <extracomment>Caption around the connect button, shown in capitals.</extracomment>
        <translation>Zum Verbinden tippen</translation>
    </message>
    <message id="editProfile">
        <source>Edit Profile</source>
        <translation>Profil bearbeiten</translation>
    </message>
    <message id="privacyDashboard">
        <source>Privacy Dashboard</source>
        <translation>Datenschutz-Übersicht</translation>
    </message>
    <message id="speedTest">
        <source>Speed Test</source>
        <translation>Geschwindigkeitstest</translation>
    </message>
    <message id="devices">
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message id="activeSessions">
        <source>Active Sessions</source>
        <translation>Aktive Sitzungen</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="signOut">
        <source>Sign Out</source>
        <translation>Abmelden</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message id="chooseLanguage">
        <source>Choose language</source>
        <translation>Sprache wählen</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message id="vpn">
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message id="notifications">
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message id="privacy">
        <source>Privacy</source>
        <translation>Datenschutz</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>Kill Switch</translation>
    </message>
    <message id="splitTunneling">
        <source>Split Tunneling</source>
        <translation>Split-Tunneling</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-Connect</source>
        <translation>Automatisch verbinden</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
        <translation>Passwort ändern</translation>
    </message>
    <message id="systemDefault">
        <source>System default</source>
        <extracomment>Language list entry: follow the system&apos;s language.</extracomment>
        <translation>Systemsprache</translation>
    </message>
    <message id="pushNotifications">
        <source>Push Notifications</source>
        <translation>Push-Benachrichtigungen</translation>
    </message>
    <message id="exportMyData">
        <source>Export My Data</source>
        <translation>Meine Daten exportieren</translation>
    </message>
    <message id="privacyPolicy">
        <source>Privacy Policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message id="termsOfUse">
        <source>Terms of Use</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message id="deleteAccount">
        <source>Delete Account</source>
        <translation>Konto löschen</translation>
    </message>
    <message id="accountActions">
        <source>Account Actions</source>
        <translation>Kontoaktionen</translation>
    </message>
    <message id="statusExposed">
        <source>Exposed</source>
        <extracomment>Connection status while no tunnel protects the device, shown in capitals.</extracomment>
        <translation>Ungeschützt</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting…</source>
        <extracomment>Connection status under the connect button, shown in capitals. Ends in the ellipsis character.</extracomment>
        <translation>Trennen…</translation>
    </message>
    <message id="realIpVisible">
        <source>Your real IP is visible</source>
        <translation>Deine echte IP-Adresse ist sichtbar</translation>
    </message>
    <message id="welcomeBack">
        <source>Welcome back</source>
        <translation>Willkommen zurück</translation>
    </message>
    <message id="signInToYourAccount">
        <source>Sign in to your account</source>
        <translation>Melde dich bei deinem Konto an</translation>
    </message>
    <message id="emailAddress">
        <source>Email address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message id="emailRequired">
        <source>Email is required</source>
        <translation>E-Mail-Adresse ist erforderlich</translation>
    </message>
    <message id="enterValidEmail">
        <source>Enter a valid email</source>
        <translation>Gib eine gültige E-Mail-Adresse ein</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message id="passwordRequired">
        <source>Password is required</source>
        <translation>Passwort ist erforderlich</translation>
    </message>
    <message id="passwordRuleHint">
        <source>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</translation>
    </message>
    <message id="passwordTooShort">
        <source>Password must be at least 6 characters</source>
        <translation>Das Passwort muss mindestens 6 Zeichen lang sein</translation>
    </message>
    <message id="forgotPassword">
        <source>Forgot password?</source>
        <translation>Passwort vergessen?</translation>
    </message>
    <message id="signIn">
        <source>Sign In</source>
        <translation>Anmelden</translation>
    </message>
    <message id="signUp">
        <source>Sign up</source>
        <translation>Registrieren</translation>
    </message>
    <message id="createAccount">
        <source>Create account</source>
        <translation>Konto erstellen</translation>
    </message>
    <message id="firstName">
        <source>First name</source>
        <translation>Vorname</translation>
    </message>
    <message id="lastName">
        <source>Last name</source>
        <translation>Nachname</translation>
    </message>
    <message id="confirmPassword">
        <source>Confirm password</source>
        <translation>Passwort bestätigen</translation>
    </message>
    <message id="passwordsDoNotMatch">
        <source>Passwords do not match</source>
        <translation>Die Passwörter stimmen nicht überein</translation>
    </message>
    <message id="agreeToTermsPrefix">
        <source>I agree to the </source>
        <extracomment>Starts the line &quot;I agree to the Terms of Use and Privacy Policy.&quot;; the two page names follow as links. Keep the trailing space unless the language writes none before the link.</extracomment>
        <translation>Ich akzeptiere die </translation>
    </message>
    <message id="alreadyHaveAccount">
        <source>Already have an account? </source>
        <extracomment>The link &quot;Sign In&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>Schon ein Konto? </translation>
    </message>
    <message id="dontHaveAccount">
        <source>Don&apos;t have an account? </source>
        <extracomment>The link &quot;Sign up&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>Noch kein Konto? </translation>
    </message>
    <message id="joinThousands">
        <source>Join thousands of users protecting their privacy</source>
        <translation>Schließ dich Tausenden an, die ihre Privatsphäre schützen</translation>
    </message>
    <message id="privacyScore">
        <source>Privacy score</source>
        <extracomment>Caption under the privacy score, shown in capitals.</extracomment>
        <translation>Datenschutzwert</translation>
    </message>
    <message id="vpnConnected">
        <source>VPN Connected</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>VPN verbunden</translation>
    </message>
    <message id="trafficEncrypted">
        <source>Your traffic is encrypted</source>
        <translation>Dein Datenverkehr ist verschlüsselt</translation>
    </message>
    <message id="youAreExposed">
        <source>You are exposed</source>
        <translation>Du bist ungeschützt</translation>
    </message>
    <message id="encryption">
        <source>Encryption</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>Verschlüsselung</translation>
    </message>
    <message id="connectToEncrypt">
        <source>Connect to encrypt</source>
        <translation>Zum Verschlüsseln verbinden</translation>
    </message>
    <message id="blocksLeaksIfVpnDrops">
        <source>Blocks leaks if VPN drops</source>
        <translation>Verhindert Datenlecks, wenn das VPN abbricht</translation>
    </message>
    <message id="turnOnInSettings">
        <source>Turn on in Settings</source>
        <translation>In den Einstellungen aktivieren</translation>
    </message>
    <message id="adTrackerBlocking">
        <source>Ad &amp; Tracker Blocking</source>
        <translation>Werbe- und Tracker-Blocker</translation>
    </message>
    <message id="blockingAdsTrackers">
        <source>Blocking ads &amp; trackers</source>
        <translation>Werbung und Tracker werden blockiert</translation>
    </message>
    <message id="disabled">
        <source>Disabled</source>
        <extracomment>Ad and tracker blocking is switched off.</extracomment>
        <translation>Deaktiviert</translation>
    </message>
    <message id="dnsLeakProtection">
        <source>DNS Leak Protection</source>
        <translation>DNS-Leak-Schutz</translation>
    </message>
    <message id="dnsOverHttpsViaTunnel">
        <source>DNS over HTTPS via tunnel</source>
        <translation>DNS über HTTPS durch den Tunnel</translation>
    </message>
    <message id="activeWhenConnected">
        <source>Active when connected</source>
        <translation>Aktiv, sobald verbunden</translation>
    </message>
    <message id="noLogsPolicy">
        <source>No-Logs Policy</source>
        <translation>No-Logs-Richtlinie</translation>
    </message>
    <message id="neverLogActivity">
        <source>We never log your activity</source>
        <translation>Wir protokollieren deine Aktivitäten nie</translation>
    </message>
    <message id="stronglyProtected">
        <source>Strongly protected</source>
        <translation>Stark geschützt</translation>
    </message>
    <message id="partiallyProtected">
        <source>Partially protected</source>
        <translation>Teilweise geschützt</translation>
    </message>
    <message id="atRisk">
        <source>At risk</source>
        <translation>Gefährdet</translation>
    </message>
    <message id="adsTrackersBlocked">
        <source>Ads &amp; Trackers Blocked</source>
        <translation>Blockierte Werbung und Tracker</translation>
    </message>
    <message id="yourResults">
        <source>Your results</source>
        <translation>Deine Ergebnisse</translation>
    </message>
    <message id="tapToTestConnection">
        <source>Tap to test your connection</source>
        <translation>Zum Testen deiner Verbindung tippen</translation>
    </message>
    <message id="go">
        <source>Go</source>
        <extracomment>Button that starts the speed test, shown in capitals inside a small disc.</extracomment>
        <translation>Los</translation>
    </message>
    <message id="again">
        <source>Again</source>
        <extracomment>Button that runs the speed test again, shown in capitals inside a small disc.</extracomment>
        <translation>Erneut</translation>
    </message>
    <message id="jitter">
        <source>Jitter</source>
        <extracomment>Speed test measurement: variation of the round-trip time.</extracomment>
        <translation>Jitter</translation>
    </message>
    <message id="loss">
        <source>Loss</source>
        <extracomment>Speed test measurement: packet loss.</extracomment>
        <translation>Paketverlust</translation>
    </message>
    <message id="noDevicesRegistered">
        <source>No devices registered</source>
        <translation>Keine Geräte registriert</translation>
    </message>
    <message id="removeDevice">
        <source>Remove Device</source>
        <translation>Gerät entfernen</translation>
    </message>
    <message id="remove">
        <source>Remove</source>
        <extracomment>Button that removes a device from the account.</extracomment>
        <translation>Entfernen</translation>
    </message>
    <message id="thisDevice">
        <source>This device</source>
        <translation>Dieses Gerät</translation>
    </message>
    <message id="signOutAll">
        <source>Sign Out All</source>
        <translation>Alle abmelden</translation>
    </message>
    <message id="noActiveSessions">
        <source>No active sessions</source>
        <translation>Keine aktiven Sitzungen</translation>
    </message>
    <message id="signOutAllDevices">
        <source>Sign Out All Devices</source>
        <translation>Alle Geräte abmelden</translation>
    </message>
    <message id="current">
        <source>Current</source>
        <extracomment>Badge on the session of this device.</extracomment>
        <translation>Aktuell</translation>
    </message>
    <message id="passwordChanged">
        <source>Password changed successfully</source>
        <translation>Passwort erfolgreich geändert</translation>
    </message>
    <message id="updateYourPassword">
        <source>Update your password</source>
        <translation>Aktualisiere dein Passwort</translation>
    </message>
    <message id="currentPassword">
        <source>Current password</source>
        <translation>Aktuelles Passwort</translation>
    </message>
    <message id="required">
        <source>Required</source>
        <extracomment>Error under an empty field.</extracomment>
        <translation>Erforderlich</translation>
    </message>
    <message id="newPassword">
        <source>New password</source>
        <translation>Neues Passwort</translation>
    </message>
    <message id="passwordRuleError">
        <source>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</translation>
    </message>
    <message id="mustDifferFromCurrent">
        <source>Must differ from current password</source>
        <translation>Muss sich vom aktuellen Passwort unterscheiden</translation>
    </message>
    <message id="confirmNewPassword">
        <source>Confirm new password</source>
        <translation>Neues Passwort bestätigen</translation>
    </message>
    <message id="updatePassword">
        <source>Update Password</source>
        <translation>Passwort aktualisieren</translation>
    </message>
    <message id="resetPassword">
        <source>Reset Password</source>
        <translation>Passwort zurücksetzen</translation>
    </message>
    <message id="forgotYourPassword">
        <source>Forgot your password?</source>
        <translation>Hast du dein Passwort vergessen?</translation>
    </message>
    <message id="sendResetLink">
        <source>Send Reset Link</source>
        <translation>Link zum Zurücksetzen senden</translation>
    </message>
    <message id="checkYourEmail">
        <source>Check your email</source>
        <translation>Prüfe deine E-Mails</translation>
    </message>
    <message id="backToSignIn">
        <source>Back to Sign In</source>
        <translation>Zurück zur Anmeldung</translation>
    </message>
    <message id="killSwitchDescription">
        <source>Block traffic if VPN drops</source>
        <translation>Datenverkehr blockieren, wenn das VPN abbricht</translation>
    </message>
    <message id="splitTunnelingDescription">
        <source>Let chosen apps bypass the VPN</source>
        <translation>Ausgewählte Apps am VPN vorbeileiten</translation>
    </message>
    <message id="autoConnectDescription">
        <source>Connect on untrusted networks</source>
        <translation>In nicht vertrauenswürdigen Netzwerken verbinden</translation>
    </message>
    <message id="pushNotificationsDescription">
        <source>Connection status &amp; security alerts</source>
        <translation>Verbindungsstatus und Sicherheitswarnungen</translation>
    </message>
    <message id="biometricLoginDescription">
        <source>Unlock with fingerprint or face</source>
        <translation>Mit Fingerabdruck oder Gesicht entsperren</translation>
    </message>
    <message id="reconnectOnRestartDescription">
        <source>Auto-connect after the phone reboots</source>
        <translation>Nach einem Neustart des Telefons automatisch verbinden</translation>
    </message>
    <message id="autoConnectMobileDescription">
        <source>Stay protected on cellular networks</source>
        <translation>Auch im Mobilfunknetz geschützt bleiben</translation>
    </message>
    <message id="autoConnectWifiDescription">
        <source>Protect every Wi-Fi you join, including public hotspots</source>
        <translation>Schütze jedes WLAN, mit dem du dich verbindest, auch öffentliche Hotspots</translation>
    </message>
    <message id="shareDiagnosticsDescription">
        <source>Anonymous crash reports — no personal data</source>
        <extracomment>Keep the dash.</extracomment>
        <translation>Anonyme Absturzberichte — keine persönlichen Daten</translation>
    </message>
    <message id="chooseAppsToExclude">
        <source>Choose Apps to Exclude</source>
        <translation>Auszuschließende Apps wählen</translation>
    </message>
    <message id="biometricLogin">
        <source>Biometric Login</source>
        <translation>Biometrische Anmeldung</translation>
    </message>
    <message id="reconnectOnRestart">
        <source>Reconnect on Restart</source>
        <translation>Nach Neustart verbinden</translation>
    </message>
    <message id="autoConnectWifi">
        <source>Auto-connect on Wi-Fi</source>
        <translation>Im WLAN automatisch verbinden</translation>
    </message>
    <message id="autoConnectMobile">
        <source>Auto-connect on mobile data</source>
        <translation>Bei mobilen Daten automatisch verbinden</translation>
    </message>
    <message id="shareDiagnostics">
        <source>Share Diagnostics</source>
        <translation>Diagnosedaten teilen</translation>
    </message>
    <message id="alwaysOnVpn">
        <source>Always-on VPN</source>
        <translation>Durchgehend aktives VPN</translation>
    </message>
    <message id="deleteAction">
        <source>Delete</source>
        <extracomment>Button that deletes the account.</extracomment>
        <translation>Löschen</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Design</translation>
    </message>
    <message id="themeSystem">
        <source>System</source>
        <extracomment>Theme option: follow the system&apos;s light or dark setting.</extracomment>
        <translation>System</translation>
    </message>
    <message id="themeLight">
        <source>Light</source>
        <extracomment>Theme option.</extracomment>
        <translation>Hell</translation>
    </message>
    <message id="themeDark">
        <source>Dark</source>
        <extracomment>Theme option.</extracomment>
        <translation>Dunkel</translation>
    </message>
    <message id="keepAutoConnectReliable">
        <source>Keep auto-connect reliable</source>
        <translation>Automatisches Verbinden zuverlässig halten</translation>
    </message>
    <message id="backgroundPermissionBody">
        <source>Allow Morvane VPN to run in the background so it can reconnect after a reboot or network change. Android may otherwise pause it to save battery.</source>
        <extracomment>Keep the names Morvane VPN and Android in Latin letters.</extracomment>
        <translation>Erlaube Morvane VPN, im Hintergrund zu laufen, um sich nach einem Neustart oder Netzwerkwechsel neu zu verbinden. Andernfalls kann Android es zum Energiesparen pausieren.</translation>
    </message>
    <message id="notNow">
        <source>Not now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message id="allow">
        <source>Allow</source>
        <translation>Erlauben</translation>
    </message>
    <message id="deleteAccountWarning">
        <source>This action is irreversible. All your data will be permanently deleted.</source>
        <translation>Diese Aktion kann nicht rückgängig gemacht werden. Alle deine Daten werden dauerhaft gelöscht.</translation>
    </message>
    <message id="profileUpdated">
        <source>Profile updated</source>
        <translation>Profil aktualisiert</translation>
    </message>
    <message id="profileUpdateFailed">
        <source>Could not update profile</source>
        <translation>Profil konnte nicht aktualisiert werden</translation>
    </message>
    <message id="saveChanges">
        <source>Save Changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message id="disconnectAction">
        <source>Disconnect</source>
        <extracomment>The connect button's accessible name while a tap disconnects.</extracomment>
        <translation>Trennen</translation>
    </message>
</context>
</TS>
