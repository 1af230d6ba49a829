<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>AppL10n</name>
    <message id="connecting">
        <source>Connecting…</source>
        <extracomment>Connection status under the connect button, shown in capitals. Ends in the ellipsis character.</extracomment>
        <translation>Conectando…</translation>
    </message>
    <message id="statusProtected">
        <source>Protected</source>
        <extracomment>Connection status under the connect button, shown in capitals.</extracomment>
        <translation>Protegido</translation>
    </message>
    <message id="tapToConnect">
        <source>Tap to Connect</source>
        <extracomment>Caption around the connect button, shown in capitals.</extracomment>
        <translation>Toca para conectar</translation>
    </message>
    <message id="editProfile">
        <source>Edit Profile</source>
        <translation>Editar perfil</translation>
    </message>
    <message id="privacyDashboard">
        <source>Privacy Dashboard</source>
        <translation>Panel de privacidad</translation>
    </message>
    <message id="speedTest">
        <source>Speed Test</source>
        <translation>Prueba de velocidad</translation>
    </message>
    <message id="devices">
        <source>Devices</source>
        <translation>Dispositivos</translation>
    </message>
    <message id="activeSessions">
        <source>Active Sessions</source>
        <translation>Sesiones activas</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message id="signOut">
        <source>Sign Out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message id="chooseLanguage">
        <source>Choose language</source>
        <translation>Elige el idioma</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message id="vpn">
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message id="notifications">
        <source>Notifications</source>
        <translation>Notificaciones</translation>
    </message>
    <message id="privacy">
        <source>Privacy</source>
        <translation>Privacidad</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>Apariencia</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>Kill Switch</translation>
    </message>
    <message id="splitTunneling">
        <source>Split Tunneling</source>
        <translation>Túnel dividido</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-Connect</source>
        <translation>Conexión automática</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="download">
        <source>Download</source>
        <extracomment>Speed test measurement: download speed.</extracomment>
        <translation>Descarga</translation>
    </message>
    <message id="upload">
        <source>Upload</source>
        <extracomment>Speed test measurement: upload speed.</extracomment>
        <translation>Subida</translation>
    </message>
    <message id="ping">
        <source>Ping</source>
        <extracomment>Speed test measurement: round-trip time.</extracomment>
        <translation>Ping</translation>
    </message>
    <message id="changePassword">
        <source>Change Password</source>
        <translation>Cambiar contraseña</translation>
    </message>
    <message id="systemDefault">
        <source>System default</source>
        <extracomment>Language list entry: follow the system&apos;s language.</extracomment>
        <translation>Idioma del sistema</translation>
    </message>
    <message id="pushNotifications">
        <source>Push Notifications</source>
        <translation>Notificaciones push</translation>
    </message>
    <message id="exportMyData">
        <source>Export My Data</source>
        <translation>Exportar mis datos</translation>
    </message>
    <message id="privacyPolicy">
        <source>Privacy Policy</source>
        <translation>Política de privacidad</translation>
    </message>
    <message id="termsOfUse">
        <source>Terms of Use</source>
        <translation>Términos de uso</translation>
    </message>
    <message id="deleteAccount">
        <source>Delete Account</source>
        <translation>Eliminar cuenta</translation>
    </message>
    <message id="accountActions">
        <source>Account Actions</source>
        <translation>Acciones de la cuenta</translation>
    </message>
    <message id="statusExposed">
        <source>Exposed</source>
        <extracomment>Connection status while no tunnel protects the device, shown in capitals.</extracomment>
        <translation>Expuesto</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting…</source>
        <extracomment>Connection status under the connect button, shown in capitals. Ends in the ellipsis character.</extracomment>
        <translation>Desconectando…</translation>
    </message>
    <message id="realIpVisible">
        <source>Your real IP is visible</source>
        <translation>Tu IP real está visible</translation>
    </message>
    <message id="welcomeBack">
        <source>Welcome back</source>
        <translation>Hola de nuevo</translation>
    </message>
    <message id="signInToYourAccount">
        <source>Sign in to your account</source>
        <translation>Inicia sesión en tu cuenta</translation>
    </message>
    <message id="emailAddress">
        <source>Email address</source>
        <translation>Correo electrónico</translation>
    </message>
    <message id="emailRequired">
        <source>Email is required</source>
        <translation>El correo electrónico es obligatorio</translation>
    </message>
    <message id="enterValidEmail">
        <source>Enter a valid email</source>
        <translation>Introduce un correo electrónico válido</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message id="passwordRequired">
        <source>Password is required</source>
        <translation>La contraseña es obligatoria</translation>
    </message>
    <message id="passwordRuleHint">
        <source>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</translation>
    </message>
    <message id="passwordTooShort">
        <source>Password must be at least 6 characters</source>
        <translation>La contraseña debe tener al menos 6 caracteres</translation>
    </message>
    <message id="forgotPassword">
        <source>Forgot password?</source>
        <translation>¿Olvidaste la contraseña?</translation>
    </message>
    <message id="signIn">
        <source>Sign In</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message id="signUp">
        <source>Sign up</source>
        <translation>Regístrate</translation>
    </message>
    <message id="createAccount">
        <source>Create account</source>
        <translation>Crear cuenta</translation>
    </message>
    <message id="firstName">
        <source>First name</source>
        <translation>Nombre</translation>
    </message>
    <message id="lastName">
        <source>Last name</source>
        <translation>Apellido</translation>
    </message>
    <message id="confirmPassword">
        <source>Confirm password</source>
        <translation>Confirmar contraseña</translation>
    </message>
    <message id="passwordsDoNotMatch">
        <source>Passwords do not match</source>
        <translation>Las contraseñas no coinciden</translation>
    </message>
    <message id="agreeToTermsPrefix">
        <source>I agree to the </source>
        <extracomment>Starts the line &quot;I agree to the Terms of Use and Privacy Policy.&quot;; the two page names follow as links. Keep the trailing space unless the language writes none before the link.</extracomment>
        <translation>Acepto los </translation>
    </message>
    <message id="alreadyHaveAccount">
        <source>Already have an account? </source>
        <extracomment>The link &quot;Sign In&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>¿Ya tienes una cuenta? </translation>
    </message>
    <message id="dontHaveAccount">
        <source>Don&apos;t have an account? </source>
        <extracomment>The link &quot;Sign up&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>¿No tienes una cuenta? </translation>
    </message>
    <message id="joinThousands">
        <source>Join thousands of users protecting their privacy</source>
        <translation>Únete a miles de usuarios que protegen su privacidad</translation>
    </message>
    <message id="privacyScore">
        <source>Privacy score</source>
        <extracomment>Caption under the privacy score, shown in capitals.</extracomment>
        <translation>Puntuación de privacidad</translation>
    </message>
    <message id="vpnConnected">
        <source>VPN Connected</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>VPN conectada</translation>
    </message>
    <message id="trafficEncrypted">
        <source>Your traffic is encrypted</source>
        <translation>Tu tráfico está cifrado</translation>
    </message>
    <message id="youAreExposed">
        <source>You are exposed</source>
        <translation>Tu conexión está expuesta</translation>
    </message>
    <message id="encryption">
        <source>Encryption</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>Cifrado</translation>
    </message>
    <message id="connectToEncrypt">
        <source>Connect to encrypt</source>
        <translation>Conéctate para cifrar</translation>
    </message>
    <message id="blocksLeaksIfVpnDrops">
        <source>Blocks leaks if VPN drops</source>
        <translation>Bloquea fugas si la VPN se cae</translation>
    </message>
    <message id="turnOnInSettings">
        <source>Turn on in Settings</source>
        <translation>Actívalo en Ajustes</translation>
    </message>
    <message id="adTrackerBlocking">
        <source>Ad &amp; Tracker Blocking</source>
        <translation>Bloqueo de anuncios y rastreadores</translation>
    </message>
    <message id="blockingAdsTrackers">
        <source>Blocking ads &amp; trackers</source>
        <translation>Bloqueando anuncios y rastreadores</translation>
    </message>
    <message id="disabled">
        <source>Disabled</source>
        <extracomment>Ad and tracker blocking is switched off.</extracomment>
        <translation>Desactivado</translation>
    </message>
    <message id="dnsLeakProtection">
        <source>DNS Leak Protection</source>
        <translation>Protección contra fugas de DNS</translation>
    </message>
    <message id="dnsOverHttpsViaTunnel">
        <source>DNS over HTTPS via tunnel</source>
        <translation>DNS sobre HTTPS a través del túnel</translation>
    </message>
    <message id="activeWhenConnected">
        <source>Active when connected</source>
        <translation>Activa al conectarte</translation>
    </message>
    <message id="noLogsPolicy">
        <source>No-Logs Policy</source>
        <translation>Política sin registros</translation>
    </message>
    <message id="neverLogActivity">
        <source>We never log your activity</source>
        <translation>Nunca registramos tu actividad</translation>
    </message>
    <message id="stronglyProtected">
        <source>Strongly protected</source>
        <translation>Muy protegido</translation>
    </message>
    <message id="partiallyProtected">
        <source>Partially protected</source>
        <translation>Parcialmente protegido</translation>
    </message>
    <message id="atRisk">
        <source>At risk</source>
        <translation>En riesgo</translation>
    </message>
    <message id="adsTrackersBlocked">
        <source>Ads &amp; Trackers Blocked</source>
        <translation>Anuncios y rastreadores bloqueados</translation>
    </message>
    <message id="yourResults">
        <source>Your results</source>
        <translation>Tus resultados</translation>
    </message>
    <message id="tapToTestConnection">
        <source>Tap to test your connection</source>
        <translation>Toca para probar tu conexión</translation>
    </message>
    <message id="go">
        <source>Go</source>
        <extracomment>Button that starts the speed test, shown in capitals inside a small disc.</extracomment>
        <translation>Iniciar</translation>
    </message>
    <message id="again">
        <source>Again</source>
        <extracomment>Button that runs the speed test again, shown in capitals inside a small disc.</extracomment>
        <translation>Repetir</translation>
    </message>
    <message id="jitter">
        <source>Jitter</source>
        <extracomment>Speed test measurement: variation of the round-trip time.</extracomment>
        <translation>Inestabilidad</translation>
    </message>
    <message id="loss">
        <source>Loss</source>
        <extracomment>Speed test measurement: packet loss.</extracomment>
        <translation>Pérdida</translation>
    </message>
    <message id="noDevicesRegistered">
        <source>No devices registered</source>
        <translation>No hay dispositivos registrados</translation>
    </message>
    <message id="removeDevice">
        <source>Remove Device</source>
        <translation>Quitar dispositivo</translation>
    </message>
    <message id="remove">
        <source>Remove</source>
        <extracomment>Button that removes a device from the account.</extracomment>
        <translation>Quitar</translation>
    </message>
    <message id="thisDevice">
        <source>This device</source>
        <translation>Este dispositivo</translation>
    </message>
    <message id="signOutAll">
        <source>Sign Out All</source>
        <translation>Cerrar todas</translation>
    </message>
    <message id="noActiveSessions">
        <source>No active sessions</source>
        <translation>No hay sesiones activas</translation>
    </message>
    <message id="signOutAllDevices">
        <source>Sign Out All Devices</source>
        <translation>Cerrar sesión en todos los dispositivos</translation>
    </message>
    <message id="current">
        <source>Current</source>
        <extracomment>Badge on the session of this device.</extracomment>
        <translation>Actual</translation>
    </message>
    <message id="passwordChanged">
        <source>Password changed successfully</source>
        <translation>Contraseña cambiada correctamente</translation>
    </message>
    <message id="updateYourPassword">
        <source>Update your password</source>
        <translation>Actualiza tu contraseña</translation>
    </message>
    <message id="currentPassword">
        <source>Current password</source>
        <translation>Contraseña actual</translation>
    </message>
    <message id="required">
        <source>Required</source>
        <extracomment>Error under an empty field.</extracomment>
        <translation>Obligatorio</translation>
    </message>
    <message id="newPassword">
        <source>New password</source>
        <translation>Nueva contraseña</translation>
    </message>
    <message id="passwordRuleError">
        <source>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</translation>
    </message>
    <message id="mustDifferFromCurrent">
        <source>Must differ from current password</source>
        <translation>Debe ser distinta de la contraseña actual</translation>
    </message>
    <message id="confirmNewPassword">
        <source>Confirm new password</source>
        <translation>Confirmar nueva contraseña</translation>
    </message>
    <message id="updatePassword">
        <source>Update Password</source>
        <translation>Actualizar contraseña</translation>
    </message>
    <message id="resetPassword">
        <source>Reset Password</source>
        <translation>Restablecer contraseña</translation>
    </message>
    <message id="forgotYourPassword">
        <source>Forgot your password?</source>
        <translation>¿Olvidaste tu contraseña?</translation>
    </message>
    <message id="sendResetLink">
        <source>Send Reset Link</source>
        <translation>Enviar enlace de restablecimiento</translation>
    </message>
    <message id="checkYourEmail">
        <source>Check your email</source>
        <translation>Revisa tu correo</translation>
    </message>
    <message id="backToSignIn">
        <source>Back to Sign In</source>
        <translation>Volver a iniciar sesión</translation>
    </message>
    <message id="killSwitchDescription">
        <source>Block traffic if VPN drops</source>
        <translation>Bloquea el tráfico si la VPN se cae</translation>
    </message>
    <message id="splitTunnelingDescription">
        <source>Let chosen apps bypass the VPN</source>
        <translation>Permite que las apps elegidas eviten la VPN</translation>
    </message>
    <message id="autoConnectDescription">
        <source>Connect on untrusted networks</source>
        <translation>Conectar en redes no confiables</translation>
    </message>
    <message id="pushNotificationsDescription">
        <source>Connection status &amp; security alerts</source>
        <translation>Estado de la conexión y alertas de seguridad</translation>
    </message>
    <message id="biometricLoginDescription">
        <source>Unlock with fingerprint or face</source>
        <translation>Desbloquea con tu huella o tu rostro</translation>
    </message>
    <message id="reconnectOnRestartDescription">
        <source>Auto-connect after the phone reboots</source>
        <translation>Conectar automáticamente al reiniciar el teléfono</translation>
    </message>
    <message id="autoConnectMobileDescription">
        <source>Stay protected on cellular networks</source>
        <translation>Mantente protegido en redes móviles</translation>
    </message>
    <message id="autoConnectWifiDescription">
        <source>Protect every Wi-Fi you join, including public hotspots</source>
        <translation>Protege cada red Wi-Fi a la que te unas, incluidos los puntos de acceso públicos</translation>
    </message>
    <message id="shareDiagnosticsDescription">
        <source>Anonymous crash reports — no personal data</source>
        <extracomment>Keep the dash.</extracomment>
        <translation>Informes de fallos anónimos — sin datos personales</translation>
    </message>
    <message id="chooseAppsToExclude">
        <source>Choose Apps to Exclude</source>
        <translation>Elegir apps excluidas</translation>
    </message>
    <message id="biometricLogin">
        <source>Biometric Login</source>
        <translation>Inicio de sesión biométrico</translation>
    </message>
    <message id="reconnectOnRestart">
        <source>Reconnect on Restart</source>
        <translation>Reconectar al reiniciar</translation>
    </message>
    <message id="autoConnectWifi">
        <source>Auto-connect on Wi-Fi</source>
        <translation>Conexión automática en Wi-Fi</translation>
    </message>
    <message id="autoConnectMobile">
        <source>Auto-connect on mobile data</source>
        <translation>Conexión automática con datos móviles</translation>
    </message>
    <message id="shareDiagnostics">
        <source>Share Diagnostics</source>
        <translation>Compartir diagnósticos</translation>
    </message>
    <message id="alwaysOnVpn">
        <source>Always-on VPN</source>
        <translation>VPN siempre activada</translation>
    </message>
    <message id="deleteAction">
        <source>Delete</source>
        <extracomment>Button that deletes the account.</extracomment>
        <translation>Eliminar</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message id="themeSystem">
        <source>System</source>
        <extracomment>Theme option: follow the system&apos;s light or dark setting.</extracomment>
        <translation>Sistema</translation>
    </message>
    <message id="themeLight">
        <source>Light</source>
        <extracomment>Theme option.</extracomment>
        <translation>Claro</translation>
    </message>
    <message id="themeDark">
        <source>Dark</source>
        <extracomment>Theme option.</extracomment>
        <translation>Oscuro</translation>
    </message>
    <message id="keepAutoConnectReliable">
        <source>Keep auto-connect reliable</source>
        <translation>Mantén fiable la conexión automática</translation>
    </message>
    <message id="backgroundPermissionBody">
        <source>Allow Morvane VPN to run in the background so it can reconnect after a reboot or network change. Android may otherwise pause it to save battery.</source>
        <extracomment>Keep the names Morvane VPN and Android in Latin letters.</extracomment>
        <translation>Permite que Morvane VPN se ejecute en segundo plano para reconectarse tras un reinicio o cambio de red. De lo contrario, Android puede pausarla para ahorrar batería.</translation>
    </message>
    <message id="notNow">
        <source>Not now</source>
        <translation>Ahora no</translation>
    </message>
    <message id="allow">
        <source>Allow</source>
        <translation>Permitir</translation>
    </message>
    <message id="deleteAccountWarning">
        <source>This action is irreversible. All your data will be permanently deleted.</source>
        <translation>Esta acción es irreversible. Todos tus datos se eliminarán de forma permanente.</translation>
    </message>
    <message id="profileUpdated">
        <source>Profile updated</source>
        <translation>Perfil actualizado</translation>
    </message>
    <message id="profileUpdateFailed">
        <source>Could not update profile</source>
        <translation>No se pudo actualizar el perfil</translation>
    </message>
    <message id="saveChanges">
        <source>Save Changes</source>
        <translation>Guardar cambios</translation>
    </message>
    <message id="disconnectAction">
        <source>Disconnect</source>
        <extracomment>The connect button's accessible name while a tap disconnects.</extracomment>
        <translation>Desconectar</translation>
    </message>
</context>
</TS>
