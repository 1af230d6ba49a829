<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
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
        <translation>Toque para conectar</translation>
    </message>
    <message id="editProfile">
        <source>Edit Profile</source>
        <translation>Editar perfil</translation>
    </message>
    <message id="privacyDashboard">
        <source>Privacy Dashboard</source>
        <translation>Painel de privacidade</translation>
    </message>
    <message id="speedTest">
        <source>Speed Test</source>
        <translation>Teste de velocidade</translation>
    </message>
    <message id="devices">
        <source>Devices</source>
        <translation>Dispositivos</translation>
    </message>
    <message id="activeSessions">
        <source>Active Sessions</source>
        <translation>Sessões ativas</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message id="signOut">
        <source>Sign Out</source>
        <translation>Sair</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message id="chooseLanguage">
        <source>Choose language</source>
        <translation>Escolha o idioma</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Conta</translation>
    </message>
    <message id="vpn">
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message id="notifications">
        <source>Notifications</source>
        <translation>Notificações</translation>
    </message>
    <message id="privacy">
        <source>Privacy</source>
        <translation>Privacidade</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>Aparência</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>Kill Switch</translation>
    </message>
    <message id="splitTunneling">
        <source>Split Tunneling</source>
        <translation>Tunelamento dividido</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-Connect</source>
        <translation>Conexão automática</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancelar</translation>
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
        <translation>Alterar senha</translation>
    </message>
    <message id="systemDefault">
        <source>System default</source>
        <extracomment>Language list entry: follow the system&apos;s language.</extracomment>
        <translation>Idioma do sistema</translation>
    </message>
    <message id="pushNotifications">
        <source>Push Notifications</source>
        <translation>Notificações push</translation>
    </message>
    <message id="exportMyData">
        <source>Export My Data</source>
        <translation>Exportar meus dados</translation>
    </message>
    <message id="privacyPolicy">
        <source>Privacy Policy</source>
        <translation>Política de Privacidade</translation>
    </message>
    <message id="termsOfUse">
        <source>Terms of Use</source>
        <translation>Termos de Uso</translation>
    </message>
    <message id="deleteAccount">
        <source>Delete Account</source>
        <translation>Excluir conta</translation>
    </message>
    <message id="accountActions">
        <source>Account Actions</source>
        <translation>Ações da conta</translation>
    </message>
    <message id="statusExposed">
        <source>Exposed</source>
        <extracomment>Connection status while no tunnel protects the device, shown in capitals.</extracomment>
        <translation>Exposto</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting…</source>
        <extracomment>Connection status under the connect button, shown in capitals. Ends in the ellipsis character.</extracomment>
        <translation>Desconectando…</translation>
    </message>
    <message id="realIpVisible">
        <source>Your real IP is visible</source>
        <translation>Seu IP real está visível</translation>
    </message>
    <message id="welcomeBack">
        <source>Welcome back</source>
        <translation>Olá de novo</translation>
    </message>
    <message id="signInToYourAccount">
        <source>Sign in to your account</source>
        <translation>Entre na sua conta</translation>
    </message>
    <message id="emailAddress">
        <source>Email address</source>
        <translation>E-mail</translation>
    </message>
    <message id="emailRequired">
        <source>Email is required</source>
        <translation>O e-mail é obrigatório</translation>
    </message>
    <message id="enterValidEmail">
        <source>Enter a valid email</source>
        <translation>Insira um e-mail válido</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Senha</translation>
    </message>
    <message id="passwordRequired">
        <source>Password is required</source>
        <translation>A senha é obrigatória</translation>
    </message>
    <message id="passwordRuleHint">
        <source>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</translation>
    </message>
    <message id="passwordTooShort">
        <source>Password must be at least 6 characters</source>
        <translation>A senha deve ter pelo menos 6 caracteres</translation>
    </message>
    <message id="forgotPassword">
        <source>Forgot password?</source>
        <translation>Esqueceu a senha?</translation>
    </message>
    <message id="signIn">
        <source>Sign In</source>
        <translation>Entrar</translation>
    </message>
    <message id="signUp">
        <source>Sign up</source>
        <translation>Cadastre-se</translation>
    </message>
    <message id="createAccount">
        <source>Create account</source>
        <translation>Criar conta</translation>
    </message>
    <message id="firstName">
        <source>First name</source>
        <translation>Nome</translation>
    </message>
    <message id="lastName">
        <source>Last name</source>
        <translation>Sobrenome</translation>
    </message>
    <message id="confirmPassword">
        <source>Confirm password</source>
        <translation>Confirmar senha</translation>
    </message>
    <message id="passwordsDoNotMatch">
        <source>Passwords do not match</source>
        <translation>As senhas não coincidem</translation>
    </message>
    <message id="agreeToTermsPrefix">
        <source>I agree to the </source>
        <extracomment>Starts the line &quot;I agree to the Terms of Use and Privacy Policy.&quot;; the two page names follow as links. Keep the trailing space unless the language writes none before the link.</extracomment>
        <translation>Eu concordo com os </translation>
    </message>
    <message id="alreadyHaveAccount">
        <source>Already have an account? </source>
        <extracomment>The link &quot;Sign In&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>Já tem uma conta? </translation>
    </message>
    <message id="dontHaveAccount">
        <source>Don&apos;t have an account? </source>
        <extracomment>The link &quot;Sign up&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>Não tem uma conta? </translation>
    </message>
    <message id="joinThousands">
        <source>Join thousands of users protecting their privacy</source>
        <translation>Junte-se a milhares de usuários que protegem sua privacidade</translation>
    </message>
    <message id="privacyScore">
        <source>Privacy score</source>
        <extracomment>Caption under the privacy score, shown in capitals.</extracomment>
        <translation>Pontuação de privacidade</translation>
    </message>
    <message id="vpnConnected">
        <source>VPN Connected</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>VPN conectada</translation>
    </message>
    <message id="trafficEncrypted">
        <source>Your traffic is encrypted</source>
        <translation>Seu tráfego está criptografado</translation>
    </message>
    <message id="youAreExposed">
        <source>You are exposed</source>
        <translation>Sua conexão está exposta</translation>
    </message>
    <message id="encryption">
        <source>Encryption</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>Criptografia</translation>
    </message>
    <message id="connectToEncrypt">
        <source>Connect to encrypt</source>
        <translation>Conecte-se para criptografar</translation>
    </message>
    <message id="blocksLeaksIfVpnDrops">
        <source>Blocks leaks if VPN drops</source>
        <translation>Bloqueia vazamentos se a VPN cair</translation>
    </message>
    <message id="turnOnInSettings">
        <source>Turn on in Settings</source>
        <translation>Ative nas Configurações</translation>
    </message>
    <message id="adTrackerBlocking">
        <source>Ad &amp; Tracker Blocking</source>
        <translation>Bloqueio de anúncios e rastreadores</translation>
    </message>
    <message id="blockingAdsTrackers">
        <source>Blocking ads &amp; trackers</source>
        <translation>Bloqueando anúncios e rastreadores</translation>
    </message>
    <message id="disabled">
        <source>Disabled</source>
        <extracomment>Ad and tracker blocking is switched off.</extracomment>
        <translation>Desativado</translation>
    </message>
    <message id="dnsLeakProtection">
        <source>DNS Leak Protection</source>
        <translation>Proteção contra vazamento de DNS</translation>
    </message>
    <message id="dnsOverHttpsViaTunnel">
        <source>DNS over HTTPS via tunnel</source>
        <translation>DNS sobre HTTPS pelo túnel</translation>
    </message>
    <message id="activeWhenConnected">
        <source>Active when connected</source>
        <translation>Ativa quando conectado</translation>
    </message>
    <message id="noLogsPolicy">
        <source>No-Logs Policy</source>
        <translation>Política sem registros</translation>
    </message>
    <message id="neverLogActivity">
        <source>We never log your activity</source>
        <translation>Nunca registramos sua atividade</translation>
    </message>
    <message id="stronglyProtected">
        <source>Strongly protected</source>
        <translation>Bem protegido</translation>
    </message>
    <message id="partiallyProtected">
        <source>Partially protected</source>
        <translation>Parcialmente protegido</translation>
    </message>
    <message id="atRisk">
        <source>At risk</source>
        <translation>Em risco</translation>
    </message>
    <message id="adsTrackersBlocked">
        <source>Ads &amp; Trackers Blocked</source>
        <translation>Anúncios e rastreadores bloqueados</translation>
    </message>
    <message id="yourResults">
        <source>Your results</source>
        <translation>Seus resultados</translation>
    </message>
    <message id="tapToTestConnection">
        <source>Tap to test your connection</source>
        <translation>Toque para testar sua conexão</translation>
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
        <translation>Jitter</translation>
    </message>
    <message id="loss">
        <source>Loss</source>
        <extracomment>Speed test measurement: packet loss.</extracomment>
        <translation>Perda</translation>
    </message>
    <message id="noDevicesRegistered">
        <source>No devices registered</source>
        <translation>Nenhum dispositivo registrado</translation>
    </message>
    <message id="removeDevice">
        <source>Remove Device</source>
        <translation>Remover dispositivo</translation>
    </message>
    <message id="remove">
        <source>Remove</source>
        <extracomment>Button that removes a device from the account.</extracomment>
        <translation>Remover</translation>
    </message>
    <message id="thisDevice">
        <source>This device</source>
        <translation>Este dispositivo</translation>
    </message>
    <message id="signOutAll">
        <source>Sign Out All</source>
        <translation>Sair de todas</translation>
    </message>
    <message id="noActiveSessions">
        <source>No active sessions</source>
        <translation>Nenhuma sessão ativa</translation>
    </message>
    <message id="signOutAllDevices">
        <source>Sign Out All Devices</source>
        <translation>Sair de todos os dispositivos</translation>
    </message>
    <message id="current">
        <source>Current</source>
        <extracomment>Badge on the session of this device.</extracomment>
        <translation>Atual</translation>
    </message>
    <message id="passwordChanged">
        <source>Password changed successfully</source>
        <translation>Senha alterada com sucesso</translation>
    </message>
    <message id="updateYourPassword">
        <source>Update your password</source>
        <translation>Atualize sua senha</translation>
    </message>
    <message id="currentPassword">
        <source>Current password</source>
        <translation>Senha atual</translation>
    </message>
    <message id="required">
        <source>Required</source>
        <extracomment>Error under an empty field.</extracomment>
        <translation>Obrigatório</translation>
    </message>
    <message id="newPassword">
        <source>New password</source>
        <translation>Nova senha</translation>
    </message>
    <message id="passwordRuleError">
        <source>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</translation>
    </message>
    <message id="mustDifferFromCurrent">
        <source>Must differ from current password</source>
        <translation>Deve ser diferente da senha atual</translation>
    </message>
    <message id="confirmNewPassword">
        <source>Confirm new password</source>
        <translation>Confirmar nova senha</translation>
    </message>
    <message id="updatePassword">
        <source>Update Password</source>
        <translation>Atualizar senha</translation>
    </message>
    <message id="resetPassword">
        <source>Reset Password</source>
        <translation>Redefinir senha</translation>
    </message>
    <message id="forgotYourPassword">
        <source>Forgot your password?</source>
        <translation>Esqueceu sua senha?</translation>
    </message>
    <message id="sendResetLink">
        <source>Send Reset Link</source>
        <translation>Enviar link de redefinição</translation>
    </message>
    <message id="checkYourEmail">
        <source>Check your email</source>
        <translation>Verifique seu e-mail</translation>
    </message>
    <message id="backToSignIn">
        <source>Back to Sign In</source>
        <translation>Voltar para o login</translation>
    </message>
    <message id="killSwitchDescription">
        <source>Block traffic if VPN drops</source>
        <translation>Bloqueia o tráfego se a VPN cair</translation>
    </message>
    <message id="splitTunnelingDescription">
        <source>Let chosen apps bypass the VPN</source>
        <translation>Permite que apps escolhidos ignorem a VPN</translation>
    </message>
    <message id="autoConnectDescription">
        <source>Connect on untrusted networks</source>
        <translation>Conectar em redes não confiáveis</translation>
    </message>
    <message id="pushNotificationsDescription">
        <source>Connection status &amp; security alerts</source>
        <translation>Status da conexão e alertas de segurança</translation>
    </message>
    <message id="biometricLoginDescription">
        <source>Unlock with fingerprint or face</source>
        <translation>Desbloqueie com a digital ou o rosto</translation>
    </message>
    <message id="reconnectOnRestartDescription">
        <source>Auto-connect after the phone reboots</source>
        <translation>Conectar automaticamente após reiniciar o celular</translation>
    </message>
    <message id="autoConnectMobileDescription">
        <source>Stay protected on cellular networks</source>
        <translation>Fique protegido nas redes móveis</translation>
    </message>
    <message id="autoConnectWifiDescription">
        <source>Protect every Wi-Fi you join, including public hotspots</source>
        <translation>Proteja cada rede Wi-Fi em que você entrar, incluindo hotspots públicos</translation>
    </message>
    <message id="shareDiagnosticsDescription">
        <source>Anonymous crash reports — no personal data</source>
        <extracomment>Keep the dash.</extracomment>
        <translation>Relatórios de falhas anônimos — sem dados pessoais</translation>
    </message>
    <message id="chooseAppsToExclude">
        <source>Choose Apps to Exclude</source>
        <translation>Escolher apps excluídos</translation>
    </message>
    <message id="biometricLogin">
        <source>Biometric Login</source>
        <translation>Login biométrico</translation>
    </message>
    <message id="reconnectOnRestart">
        <source>Reconnect on Restart</source>
        <translation>Reconectar ao reiniciar</translation>
    </message>
    <message id="autoConnectWifi">
        <source>Auto-connect on Wi-Fi</source>
        <translation>Conexão automática no Wi-Fi</translation>
    </message>
    <message id="autoConnectMobile">
        <source>Auto-connect on mobile data</source>
        <translation>Conexão automática nos dados móveis</translation>
    </message>
    <message id="shareDiagnostics">
        <source>Share Diagnostics</source>
        <translation>Compartilhar diagnósticos</translation>
    </message>
    <message id="alwaysOnVpn">
        <source>Always-on VPN</source>
        <translation>VPN sempre ativa</translation>
    </message>
    <message id="deleteAction">
        <source>Delete</source>
        <extracomment>Button that deletes the account.</extracomment>
        <translation>Excluir</translation>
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
        <translation>Escuro</translation>
    </message>
    <message id="keepAutoConnectReliable">
        <source>Keep auto-connect reliable</source>
        <translation>Mantenha a conexão automática confiável</translation>
    </message>
    <message id="backgroundPermissionBody">
        <source>Allow Morvane VPN to run in the background so it can reconnect after a reboot or network change. Android may otherwise pause it to save battery.</source>
        <extracomment>Keep the names Morvane VPN and Android in Latin letters.</extracomment>
        <translation>Permita que o Morvane VPN seja executado em segundo plano para reconectar após reinício ou mudança de rede. Caso contrário, o Android pode pausá-lo para economizar bateria.</translation>
    </message>
    <message id="notNow">
        <source>Not now</source>
        <translation>Agora não</translation>
    </message>
    <message id="allow">
        <source>Allow</source>
        <translation>Permitir</translation>
    </message>
    <message id="deleteAccountWarning">
        <source>This action is irreversible. All your data will be permanently deleted.</source>
        <translation>Esta ação é irreversível. Todos os seus dados serão excluídos permanentemente.</translation>
    </message>
    <message id="profileUpdated">
        <source>Profile updated</source>
        <translation>Perfil atualizado</translation>
    </message>
    <message id="profileUpdateFailed">
        <source>Could not update profile</source>
        <translation>Não foi possível atualizar o perfil</translation>
    </message>
    <message id="saveChanges">
        <source>Save Changes</source>
        <translation>Salvar alterações</translation>
    </message>
    <message id="disconnectAction">
        <source>Disconnect</source>
        <extracomment>The connect button's accessible name while a tap disconnects.</extracomment>
        <translation>Desconectar</translation>
    </message>
</context>
</TS>
