<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AppL10n</name>
    <message id="connecting">
        <source>Connecting…</source>
        <extracomment>Connection status under the connect button, shown in capitals. Ends in the ellipsis character.</extracomment>
        <translation>Connexion…</translation>
    </message>
    <message id="statusProtected">
        <source>Protected</source>
        <extracomment>Connection status under the connect button, shown in capitals.</extracomment>
        <translation>Protégé</translation>
    </message>
    <message id="tapToConnect">
        <source>Tap to Connect</source>
        <extracomment>Caption around the connect button, shown in capitals.</extracomment>
        <translation>Appuyez pour vous connecter</translation>
    </message>
    <message id="editProfile">
        <source>Edit Profile</source>
        <translation>Modifier le profil</translation>
    </message>
    <message id="privacyDashboard">
        <source>Privacy Dashboard</source>
        <translation>Tableau de bord de confidentialité</translation>
    </message>
    <message id="speedTest">
        <source>Speed Test</source>
        <translation>Test de débit</translation>
    </message>
    <message id="devices">
        <source>Devices</source>
        <translation>Appareils</translation>
    </message>
    <message id="activeSessions">
        <source>Active Sessions</source>
        <translation>Sessions actives</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message id="signOut">
        <source>Sign Out</source>
        <translation>Se déconnecter</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message id="chooseLanguage">
        <source>Choose language</source>
        <translation>Choisir la langue</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Compte</translation>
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
        <translation>Confidentialité</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>Apparence</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>Kill Switch</translation>
    </message>
    <message id="splitTunneling">
        <source>Split Tunneling</source>
        <translation>Tunnel fractionné</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-Connect</source>
        <translation>Connexion automatique</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="download">
        <source>Download</source>
        <extracomment>Speed test measurement: download speed.</extracomment>
        <translation>Téléchargement</translation>
    </message>
    <message id="upload">
        <source>Upload</source>
        <extracomment>Speed test measurement: upload speed.</extracomment>
        <translation>Envoi</translation>
    </message>
    <message id="ping">
        <source>Ping</source>
        <extracomment>Speed test measurement: round-trip time.</extracomment>
        <translation>Ping</translation>
    </message>
    <message id="changePassword">
        <source>Change Password</source>
        <translation>Modifier le mot de passe</translation>
    </message>
    <message id="systemDefault">
        <source>System default</source>
        <extracomment>Language list entry: follow the system&apos;s language.</extracomment>
        <translation>Langue du système</translation>
    </message>
    <message id="pushNotifications">
        <source>Push Notifications</source>
        <translation>Notifications push</translation>
    </message>
    <message id="exportMyData">
        <source>Export My Data</source>
        <translation>Exporter mes données</translation>
    </message>
    <message id="privacyPolicy">
        <source>Privacy Policy</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message id="termsOfUse">
        <source>Terms of Use</source>
        <translation>Conditions d&apos;utilisation</translation>
    </message>
    <message id="deleteAccount">
        <source>Delete Account</source>
        <translation>Supprimer le compte</translation>
    </message>
    <message id="accountActions">
        <source>Account Actions</source>
        <translation>Actions du compte</translation>
    </message>
    <message id="statusExposed">
        <source>Exposed</source>
        <extracomment>Connection status while no tunnel protects the device, shown in capitals.</extracomment>
        <translation>Exposé</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting…</source>
        <extracomment>Connection status under the connect button, shown in capitals. Ends in the ellipsis character.</extracomment>
        <translation>Déconnexion…</translation>
    </message>
    <message id="realIpVisible">
        <source>Your real IP is visible</source>
        <translation>Votre véritable adresse IP est visible</translation>
    </message>
    <message id="welcomeBack">
        <source>Welcome back</source>
        <translation>Bon retour parmi nous</translation>
    </message>
    <message id="signInToYourAccount">
        <source>Sign in to your account</source>
        <translation>Connectez-vous à votre compte</translation>
    </message>
    <message id="emailAddress">
        <source>Email address</source>
        <translation>Adresse e-mail</translation>
    </message>
    <message id="emailRequired">
        <source>Email is required</source>
        <translation>L&apos;adresse e-mail est requise</translation>
    </message>
    <message id="enterValidEmail">
        <source>Enter a valid email</source>
        <translation>Saisissez une adresse e-mail valide</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message id="passwordRequired">
        <source>Password is required</source>
        <translation>Le mot de passe est requis</translation>
    </message>
    <message id="passwordRuleHint">
        <source>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</translation>
    </message>
    <message id="passwordTooShort">
        <source>Password must be at least 6 characters</source>
        <translation>Le mot de passe doit contenir au moins 6 caractères</translation>
    </message>
    <message id="forgotPassword">
        <source>Forgot password?</source>
        <translation>Mot de passe oublié&#xa0;?</translation>
    </message>
    <message id="signIn">
        <source>Sign In</source>
        <translation>Se connecter</translation>
    </message>
    <message id="signUp">
        <source>Sign up</source>
        <translation>S&apos;inscrire</translation>
    </message>
    <message id="createAccount">
        <source>Create account</source>
        <translation>Créer un compte</translation>
    </message>
    <message id="firstName">
        <source>First name</source>
        <translation>Prénom</translation>
    </message>
    <message id="lastName">
        <source>Last name</source>
        <translation>Nom</translation>
    </message>
    <message id="confirmPassword">
        <source>Confirm password</source>
        <translation>Confirmer le mot de passe</translation>
    </message>
    <message id="passwordsDoNotMatch">
        <source>Passwords do not match</source>
        <translation>Les mots de passe ne correspondent pas</translation>
    </message>
    <message id="agreeToTermsPrefix">
        <source>I agree to the </source>
        <extracomment>Starts the line &quot;I agree to the Terms of Use and Privacy Policy.&quot;; the two page names follow as links. Keep the trailing space unless the language writes none before the link.</extracomment>
        <translation>J&apos;accepte les </translation>
    </message>
    <message id="alreadyHaveAccount">
        <source>Already have an account? </source>
        <extracomment>The link &quot;Sign In&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>Vous avez déjà un compte&#xa0;? </translation>
    </message>
    <message id="dontHaveAccount">
        <source>Don&apos;t have an account? </source>
        <extracomment>The link &quot;Sign up&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>Vous n&apos;avez pas de compte&#xa0;? </translation>
    </message>
    <message id="joinThousands">
        <source>Join thousands of users protecting their privacy</source>
        <translation>Rejoignez des milliers d&apos;utilisateurs qui protègent leur vie privée</translation>
    </message>
    <message id="privacyScore">
        <source>Privacy score</source>
        <extracomment>Caption under the privacy score, shown in capitals.</extracomment>
        <translation>Score de confidentialité</translation>
    </message>
    <message id="vpnConnected">
        <source>VPN Connected</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>VPN connecté</translation>
    </message>
    <message id="trafficEncrypted">
        <source>Your traffic is encrypted</source>
        <translation>Votre trafic est chiffré</translation>
    </message>
    <message id="youAreExposed">
        <source>You are exposed</source>
        <translation>Votre connexion est exposée</translation>
    </message>
    <message id="encryption">
        <source>Encryption</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>Chiffrement</translation>
    </message>
    <message id="connectToEncrypt">
        <source>Connect to encrypt</source>
        <translation>Connectez-vous pour chiffrer</translation>
    </message>
    <message id="blocksLeaksIfVpnDrops">
        <source>Blocks leaks if VPN drops</source>
        <translation>Bloque les fuites si le VPN se coupe</translation>
    </message>
    <message id="turnOnInSettings">
        <source>Turn on in Settings</source>
        <translation>Activez-le dans les Paramètres</translation>
    </message>
    <message id="adTrackerBlocking">
        <source>Ad &amp; Tracker Blocking</source>
        <translation>Blocage des pubs et traqueurs</translation>
    </message>
    <message id="blockingAdsTrackers">
        <source>Blocking ads &amp; trackers</source>
        <translation>Blocage des pubs et traqueurs actif</translation>
    </message>
    <message id="disabled">
        <source>Disabled</source>
        <extracomment>Ad and tracker blocking is switched off.</extracomment>
        <translation>Désactivé</translation>
    </message>
    <message id="dnsLeakProtection">
        <source>DNS Leak Protection</source>
        <translation>Protection contre les fuites DNS</translation>
    </message>
    <message id="dnsOverHttpsViaTunnel">
        <source>DNS over HTTPS via tunnel</source>
        <translation>DNS over HTTPS via le tunnel</translation>
    </message>
    <message id="activeWhenConnected">
        <source>Active when connected</source>
        <translation>Active une fois connecté</translation>
    </message>
    <message id="noLogsPolicy">
        <source>No-Logs Policy</source>
        <translation>Politique zéro journal</translation>
    </message>
    <message id="neverLogActivity">
        <source>We never log your activity</source>
        <translation>Nous n&apos;enregistrons jamais votre activité</translation>
    </message>
    <message id="stronglyProtected">
        <source>Strongly protected</source>
        <translation>Bien protégé</translation>
    </message>
    <message id="partiallyProtected">
        <source>Partially protected</source>
        <translation>Partiellement protégé</translation>
    </message>
    <message id="atRisk">
        <source>At risk</source>
        <translation>À risque</translation>
    </message>
    <message id="adsTrackersBlocked">
        <source>Ads &amp; Trackers Blocked</source>
        <translation>Pubs et traqueurs bloqués</translation>
    </message>
    <message id="yourResults">
        <source>Your results</source>
        <translation>Vos résultats</translation>
    </message>
    <message id="tapToTestConnection">
        <source>Tap to test your connection</source>
        <translation>Appuyez pour tester votre connexion</translation>
    </message>
    <message id="go">
        <source>Go</source>
        <extracomment>Button that starts the speed test, shown in capitals inside a small disc.</extracomment>
        <translation>Lancer</translation>
    </message>
    <message id="again">
        <source>Again</source>
        <extracomment>Button that runs the speed test again, shown in capitals inside a small disc.</extracomment>
        <translation>Relancer</translation>
    </message>
    <message id="jitter">
        <source>Jitter</source>
        <extracomment>Speed test measurement: variation of the round-trip time.</extracomment>
        <translation>Gigue</translation>
    </message>
    <message id="loss">
        <source>Loss</source>
        <extracomment>Speed test measurement: packet loss.</extracomment>
        <translation>Perte</translation>
    </message>
    <message id="noDevicesRegistered">
        <source>No devices registered</source>
        <translation>Aucun appareil enregistré</translation>
    </message>
    <message id="removeDevice">
        <source>Remove Device</source>
        <translation>Retirer l&apos;appareil</translation>
    </message>
    <message id="remove">
        <source>Remove</source>
        <extracomment>Button that removes a device from the account.</extracomment>
        <translation>Retirer</translation>
    </message>
    <message id="thisDevice">
        <source>This device</source>
        <translation>Cet appareil</translation>
    </message>
    <message id="signOutAll">
        <source>Sign Out All</source>
        <translation>Tout déconnecter</translation>
    </message>
    <message id="noActiveSessions">
        <source>No active sessions</source>
        <translation>Aucune session active</translation>
    </message>
    <message id="signOutAllDevices">
        <source>Sign Out All Devices</source>
        <translation>Déconnecter tous les appareils</translation>
    </message>
    <message id="current">
        <source>Current</source>
        <extracomment>Badge on the session of this device.</extracomment>
        <translation>Actuelle</translation>
    </message>
    <message id="passwordChanged">
        <source>Password changed successfully</source>
        <translation>Mot de passe modifié avec succès</translation>
    </message>
    <message id="updateYourPassword">
        <source>Update your password</source>
        <translation>Mettez à jour votre mot de passe</translation>
    </message>
    <message id="currentPassword">
        <source>Current password</source>
        <translation>Mot de passe actuel</translation>
    </message>
    <message id="required">
        <source>Required</source>
        <extracomment>Error under an empty field.</extracomment>
        <translation>Obligatoire</translation>
    </message>
    <message id="newPassword">
        <source>New password</source>
        <translation>Nouveau mot de passe</translation>
    </message>
    <message id="passwordRuleError">
        <source>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</translation>
    </message>
    <message id="mustDifferFromCurrent">
        <source>Must differ from current password</source>
        <translation>Doit être différent du mot de passe actuel</translation>
    </message>
    <message id="confirmNewPassword">
        <source>Confirm new password</source>
        <translation>Confirmer le nouveau mot de passe</translation>
    </message>
    <message id="updatePassword">
        <source>Update Password</source>
        <translation>Mettre à jour le mot de passe</translation>
    </message>
    <message id="resetPassword">
        <source>Reset Password</source>
        <translation>Réinitialiser le mot de passe</translation>
    </message>
    <message id="forgotYourPassword">
        <source>Forgot your password?</source>
        <translation>Vous avez oublié votre mot de passe&#xa0;?</translation>
    </message>
    <message id="sendResetLink">
        <source>Send Reset Link</source>
        <translation>Envoyer le lien de réinitialisation</translation>
    </message>
    <message id="checkYourEmail">
        <source>Check your email</source>
        <translation>Consultez vos e-mails</translation>
    </message>
    <message id="backToSignIn">
        <source>Back to Sign In</source>
        <translation>Retour à la connexion</translation>
    </message>
    <message id="killSwitchDescription">
        <source>Block traffic if VPN drops</source>
        <translation>Bloquer le trafic si le VPN se coupe</translation>
    </message>
    <message id="splitTunnelingDescription">
        <source>Let chosen apps bypass the VPN</source>
        <translation>Laisser certaines applis contourner le VPN</translation>
    </message>
    <message id="autoConnectDescription">
        <source>Connect on untrusted networks</source>
        <translation>Se connecter sur les réseaux non fiables</translation>
    </message>
    <message id="pushNotificationsDescription">
        <source>Connection status &amp; security alerts</source>
        <translation>État de la connexion et alertes de sécurité</translation>
    </message>
    <message id="biometricLoginDescription">
        <source>Unlock with fingerprint or face</source>
        <translation>Déverrouiller avec l&apos;empreinte ou le visage</translation>
    </message>
    <message id="reconnectOnRestartDescription">
        <source>Auto-connect after the phone reboots</source>
        <translation>Connexion automatique après le redémarrage du téléphone</translation>
    </message>
    <message id="autoConnectMobileDescription">
        <source>Stay protected on cellular networks</source>
        <translation>Restez protégé sur les réseaux mobiles</translation>
    </message>
    <message id="autoConnectWifiDescription">
        <source>Protect every Wi-Fi you join, including public hotspots</source>
        <translation>Protégez chaque réseau Wi-Fi que vous rejoignez, y compris les hotspots publics</translation>
    </message>
    <message id="shareDiagnosticsDescription">
        <source>Anonymous crash reports — no personal data</source>
        <extracomment>Keep the dash.</extracomment>
        <translation>Rapports de plantage anonymes — aucune donnée personnelle</translation>
    </message>
    <message id="chooseAppsToExclude">
        <source>Choose Apps to Exclude</source>
        <translation>Choisir les applis à exclure</translation>
    </message>
    <message id="biometricLogin">
        <source>Biometric Login</source>
        <translation>Connexion biométrique</translation>
    </message>
    <message id="reconnectOnRestart">
        <source>Reconnect on Restart</source>
        <translation>Reconnexion au redémarrage</translation>
    </message>
    <message id="autoConnectWifi">
        <source>Auto-connect on Wi-Fi</source>
        <translation>Connexion automatique en Wi-Fi</translation>
    </message>
    <message id="autoConnectMobile">
        <source>Auto-connect on mobile data</source>
        <translation>Connexion automatique en données mobiles</translation>
    </message>
    <message id="shareDiagnostics">
        <source>Share Diagnostics</source>
        <translation>Partager les diagnostics</translation>
    </message>
    <message id="alwaysOnVpn">
        <source>Always-on VPN</source>
        <translation>VPN permanent</translation>
    </message>
    <message id="deleteAction">
        <source>Delete</source>
        <extracomment>Button that deletes the account.</extracomment>
        <translation>Supprimer</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Thème</translation>
    </message>
    <message id="themeSystem">
        <source>System</source>
        <extracomment>Theme option: follow the system&apos;s light or dark setting.</extracomment>
        <translation>Système</translation>
    </message>
    <message id="themeLight">
        <source>Light</source>
        <extracomment>Theme option.</extracomment>
        <translation>Clair</translation>
    </message>
    <message id="themeDark">
        <source>Dark</source>
        <extracomment>Theme option.</extracomment>
        <translation>Sombre</translation>
    </message>
    <message id="keepAutoConnectReliable">
        <source>Keep auto-connect reliable</source>
        <translation>Gardez une connexion automatique fiable</translation>
    </message>
    <message id="backgroundPermissionBody">
        <source>Allow Morvane VPN to run in the background so it can reconnect after a reboot or network change. Android may otherwise pause it to save battery.</source>
        <extracomment>Keep the names Morvane VPN and Android in Latin letters.</extracomment>
        <translation>Autorisez Morvane VPN à s&apos;exécuter en arrière-plan pour se reconnecter après un redémarrage ou un changement de réseau. Sinon, Android peut le suspendre pour économiser la batterie.</translation>
    </message>
    <message id="notNow">
        <source>Not now</source>
        <translation>Plus tard</translation>
    </message>
    <message id="allow">
        <source>Allow</source>
        <translation>Autoriser</translation>
    </message>
    <message id="deleteAccountWarning">
        <source>This action is irreversible. All your data will be permanently deleted.</source>
        <translation>Cette action est irréversible. Toutes vos données seront définitivement supprimées.</translation>
    </message>
    <message id="profileUpdated">
        <source>Profile updated</source>
        <translation>Profil mis à jour</translation>
    </message>
    <message id="profileUpdateFailed">
        <source>Could not update profile</source>
        <translation>Impossible de mettre à jour le profil</translation>
    </message>
    <message id="saveChanges">
        <source>Save Changes</source>
        <translation>Enregistrer les modifications</translation>
    </message>
    <message id="disconnectAction">
        <source>Disconnect</source>
        <extracomment>The connect button's accessible name while a tap disconnects.</extracomment>
        <translation>Se déconnecter</translation>
    </message>
</context>
</TS>
