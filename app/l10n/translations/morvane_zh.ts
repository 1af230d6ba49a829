<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AppL10n</name>
    <message id="connecting">
        <source>Connecting…</source>
        <extracomment>Connection status under the connect button, shown in capitals. Ends in the ellipsis character.</extracomment>
        <translation>正在连接…</translation>
    </message>
    <message id="statusProtected">
        <source>Protected</source>
        <extracomment>Connection status under the connect button, shown in capitals.</extracomment>
        <translation>已保护</translation>
    </message>
    <message id="tapToConnect">
        <source>Tap to Connect</source>
        <extracomment>Caption around the connect button, shown in capitals.</extracomment>
        <translation>点击连接</translation>
    </message>
    <message id="editProfile">
        <source>Edit Profile</source>
        <translation>编辑个人资料</translation>
    </message>
    <message id="privacyDashboard">
        <source>Privacy Dashboard</source>
        <translation>隐私面板</translation>
    </message>
    <message id="speedTest">
        <source>Speed Test</source>
        <translation>网速测试</translation>
    </message>
    <message id="devices">
        <source>Devices</source>
        <translation>设备</translation>
    </message>
    <message id="activeSessions">
        <source>Active Sessions</source>
        <translation>活动会话</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message id="signOut">
        <source>Sign Out</source>
        <translation>退出登录</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message id="chooseLanguage">
        <source>Choose language</source>
        <translation>选择语言</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message id="vpn">
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message id="notifications">
        <source>Notifications</source>
        <translation>通知</translation>
    </message>
    <message id="privacy">
        <source>Privacy</source>
        <translation>隐私</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>终止开关</translation>
    </message>
    <message id="splitTunneling">
        <source>Split Tunneling</source>
        <translation>分离隧道</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-Connect</source>
        <translation>自动连接</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="download">
        <source>Download</source>
        <extracomment>Speed test measurement: download speed.</extracomment>
        <translation>下载</translation>
    </message>
    <message id="upload">
        <source>Upload</source>
        <extracomment>Speed test measurement: upload speed.</extracomment>
        <translation>上传</translation>
    </message>
    <message id="ping">
        <source>Ping</source>
        <extracomment>Speed test measurement: round-trip time.</extracomment>
        <translation>延迟</translation>
    </message>
    <message id="changePassword">
        <source>Change Password</source>
        <translation>修改密码</translation>
    </message>
    <message id="systemDefault">
        <source>System default</source>
        <extracomment>Language list entry: follow the system&apos;s language.</extracomment>
        <translation>跟随系统</translation>
    </message>
    <message id="pushNotifications">
        <source>Push Notifications</source>
        <translation>推送通知</translation>
    </message>
    <message id="exportMyData">
        <source>Export My Data</source>
        <translation>导出我的数据</translation>
    </message>
    <message id="privacyPolicy">
        <source>Privacy Policy</source>
        <translation>隐私政策</translation>
    </message>
    <message id="termsOfUse">
        <source>Terms of Use</source>
        <translation>使用条款</translation>
    </message>
    <message id="deleteAccount">
        <source>Delete Account</source>
        <translation>删除账户</translation>
    </message>
    <message id="accountActions">
        <source>Account Actions</source>
        <translation>账户操作</translation>
    </message>
    <message id="statusExposed">
        <source>Exposed</source>
        <extracomment>Connection status while no tunnel protects the device, shown in capitals.</extracomment>
        <translation>未保护</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting…</source>
        <extracomment>Connection status under the connect button, shown in capitals. Ends in the ellipsis character.</extracomment>
        <translation>正在断开…</translation>
    </message>
    <message id="realIpVisible">
        <source>Your real IP is visible</source>
        <translation>您的真实 IP 可见</translation>
    </message>
    <message id="welcomeBack">
        <source>Welcome back</source>
        <translation>欢迎回来</translation>
    </message>
    <message id="signInToYourAccount">
        <source>Sign in to your account</source>
        <translation>登录您的账户</translation>
    </message>
    <message id="emailAddress">
        <source>Email address</source>
        <translation>邮箱地址</translation>
    </message>
    <message id="emailRequired">
        <source>Email is required</source>
        <translation>请输入邮箱地址</translation>
    </message>
    <message id="enterValidEmail">
        <source>Enter a valid email</source>
        <translation>请输入有效的邮箱地址</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message id="passwordRequired">
        <source>Password is required</source>
        <translation>请输入密码</translation>
    </message>
    <message id="passwordRuleHint">
        <source>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>At least 8 characters, with one uppercase letter, one lowercase letter, and a number.</translation>
    </message>
    <message id="passwordTooShort">
        <source>Password must be at least 6 characters</source>
        <translation>密码至少需要 6 个字符</translation>
    </message>
    <message id="forgotPassword">
        <source>Forgot password?</source>
        <translation>忘记密码？</translation>
    </message>
    <message id="signIn">
        <source>Sign In</source>
        <translation>登录</translation>
    </message>
    <message id="signUp">
        <source>Sign up</source>
        <translation>注册</translation>
    </message>
    <message id="createAccount">
        <source>Create account</source>
        <translation>创建账户</translation>
    </message>
    <message id="firstName">
        <source>First name</source>
        <translation>名字</translation>
    </message>
    <message id="lastName">
        <source>Last name</source>
        <translation>姓氏</translation>
    </message>
    <message id="confirmPassword">
        <source>Confirm password</source>
        <translation>确认密码</translation>
    </message>
    <message id="passwordsDoNotMatch">
        <source>Passwords do not match</source>
        <translation>两次输入的密码不一致</translation>
    </message>
    <message id="agreeToTermsPrefix">
        <source>I agree to the </source>
        <extracomment>Starts the line &quot;I agree to the Terms of Use and Privacy Policy.&quot;; the two page names follow as links. Keep the trailing space unless the language writes none before the link.</extracomment>
        <translation>我已阅读并同意</translation>
    </message>
    <message id="alreadyHaveAccount">
        <source>Already have an account? </source>
        <extracomment>The link &quot;Sign In&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>已有账户？ </translation>
    </message>
    <message id="dontHaveAccount">
        <source>Don&apos;t have an account? </source>
        <extracomment>The link &quot;Sign up&quot; follows on the same line: keep the trailing space.</extracomment>
        <translation>还没有账户？ </translation>
    </message>
    <message id="joinThousands">
        <source>Join thousands of users protecting their privacy</source>
        <translation>加入成千上万保护自身隐私的用户</translation>
    </message>
    <message id="privacyScore">
        <source>Privacy score</source>
        <extracomment>Caption under the privacy score, shown in capitals.</extracomment>
        <translation>隐私评分</translation>
    </message>
    <message id="vpnConnected">
        <source>VPN Connected</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>VPN 已连接</translation>
    </message>
    <message id="trafficEncrypted">
        <source>Your traffic is encrypted</source>
        <translation>您的流量已加密</translation>
    </message>
    <message id="youAreExposed">
        <source>You are exposed</source>
        <translation>您未受保护</translation>
    </message>
    <message id="encryption">
        <source>Encryption</source>
        <extracomment>Privacy check title.</extracomment>
        <translation>加密</translation>
    </message>
    <message id="connectToEncrypt">
        <source>Connect to encrypt</source>
        <translation>连接后即可加密</translation>
    </message>
    <message id="blocksLeaksIfVpnDrops">
        <source>Blocks leaks if VPN drops</source>
        <translation>VPN 断开时防止数据泄露</translation>
    </message>
    <message id="turnOnInSettings">
        <source>Turn on in Settings</source>
        <translation>在设置中开启</translation>
    </message>
    <message id="adTrackerBlocking">
        <source>Ad &amp; Tracker Blocking</source>
        <translation>广告和跟踪器拦截</translation>
    </message>
    <message id="blockingAdsTrackers">
        <source>Blocking ads &amp; trackers</source>
        <translation>正在拦截广告和跟踪器</translation>
    </message>
    <message id="disabled">
        <source>Disabled</source>
        <extracomment>Ad and tracker blocking is switched off.</extracomment>
        <translation>已停用</translation>
    </message>
    <message id="dnsLeakProtection">
        <source>DNS Leak Protection</source>
        <translation>DNS 泄露保护</translation>
    </message>
    <message id="dnsOverHttpsViaTunnel">
        <source>DNS over HTTPS via tunnel</source>
        <translation>通过隧道使用 DNS over HTTPS</translation>
    </message>
    <message id="activeWhenConnected">
        <source>Active when connected</source>
        <translation>连接后生效</translation>
    </message>
    <message id="noLogsPolicy">
        <source>No-Logs Policy</source>
        <translation>无日志政策</translation>
    </message>
    <message id="neverLogActivity">
        <source>We never log your activity</source>
        <translation>我们从不记录您的活动</translation>
    </message>
    <message id="stronglyProtected">
        <source>Strongly protected</source>
        <translation>防护良好</translation>
    </message>
    <message id="partiallyProtected">
        <source>Partially protected</source>
        <translation>部分防护</translation>
    </message>
    <message id="atRisk">
        <source>At risk</source>
        <translation>存在风险</translation>
    </message>
    <message id="adsTrackersBlocked">
        <source>Ads &amp; Trackers Blocked</source>
        <translation>已拦截的广告和跟踪器</translation>
    </message>
    <message id="yourResults">
        <source>Your results</source>
        <translation>您的结果</translation>
    </message>
    <message id="tapToTestConnection">
        <source>Tap to test your connection</source>
        <translation>点击测试您的网络连接</translation>
    </message>
    <message id="go">
        <source>Go</source>
        <extracomment>Button that starts the speed test, shown in capitals inside a small disc.</extracomment>
        <translation>开始</translation>
    </message>
    <message id="again">
        <source>Again</source>
        <extracomment>Button that runs the speed test again, shown in capitals inside a small disc.</extracomment>
        <translation>重新测试</translation>
    </message>
    <message id="jitter">
        <source>Jitter</source>
        <extracomment>Speed test measurement: variation of the round-trip time.</extracomment>
        <translation>抖动</translation>
    </message>
    <message id="loss">
        <source>Loss</source>
        <extracomment>Speed test measurement: packet loss.</extracomment>
        <translation>丢包</translation>
    </message>
    <message id="noDevicesRegistered">
        <source>No devices registered</source>
        <translation>没有已注册的设备</translation>
    </message>
    <message id="removeDevice">
        <source>Remove Device</source>
        <translation>移除设备</translation>
    </message>
    <message id="remove">
        <source>Remove</source>
        <extracomment>Button that removes a device from the account.</extracomment>
        <translation>移除</translation>
    </message>
    <message id="thisDevice">
        <source>This device</source>
        <translation>本设备</translation>
    </message>
    <message id="signOutAll">
        <source>Sign Out All</source>
        <translation>全部退出</translation>
    </message>
    <message id="noActiveSessions">
        <source>No active sessions</source>
        <translation>没有活动会话</translation>
    </message>
    <message id="signOutAllDevices">
        <source>Sign Out All Devices</source>
        <translation>退出所有设备</translation>
    </message>
    <message id="current">
        <source>Current</source>
        <extracomment>Badge on the session of this device.</extracomment>
        <translation>当前</translation>
    </message>
    <message id="passwordChanged">
        <source>Password changed successfully</source>
        <translation>密码修改成功</translation>
    </message>
    <message id="updateYourPassword">
        <source>Update your password</source>
        <translation>更新您的密码</translation>
    </message>
    <message id="currentPassword">
        <source>Current password</source>
        <translation>当前密码</translation>
    </message>
    <message id="required">
        <source>Required</source>
        <extracomment>Error under an empty field.</extracomment>
        <translation>必填</translation>
    </message>
    <message id="newPassword">
        <source>New password</source>
        <translation>新密码</translation>
    </message>
    <message id="passwordRuleError">
        <source>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</source>
        <extracomment>Stays English in every language.</extracomment>
        <translation>Use 8+ characters with an uppercase letter, a lowercase letter, and a number</translation>
    </message>
    <message id="mustDifferFromCurrent">
        <source>Must differ from current password</source>
        <translation>不能与当前密码相同</translation>
    </message>
    <message id="confirmNewPassword">
        <source>Confirm new password</source>
        <translation>确认新密码</translation>
    </message>
    <message id="updatePassword">
        <source>Update Password</source>
        <translation>更新密码</translation>
    </message>
    <message id="resetPassword">
        <source>Reset Password</source>
        <translation>重置密码</translation>
    </message>
    <message id="forgotYourPassword">
        <source>Forgot your password?</source>
        <translation>忘记您的密码了？</translation>
    </message>
    <message id="sendResetLink">
        <source>Send Reset Link</source>
        <translation>发送重置链接</translation>
    </message>
    <message id="checkYourEmail">
        <source>Check your email</source>
        <translation>请查收邮件</translation>
    </message>
    <message id="backToSignIn">
        <source>Back to Sign In</source>
        <translation>返回登录</translation>
    </message>
    <message id="killSwitchDescription">
        <source>Block traffic if VPN drops</source>
        <translation>VPN 断开时阻止所有流量</translation>
    </message>
    <message id="splitTunnelingDescription">
        <source>Let chosen apps bypass the VPN</source>
        <translation>让所选应用绕过 VPN</translation>
    </message>
    <message id="autoConnectDescription">
        <source>Connect on untrusted networks</source>
        <translation>在不受信任的网络上自动连接</translation>
    </message>
    <message id="pushNotificationsDescription">
        <source>Connection status &amp; security alerts</source>
        <translation>连接状态和安全提醒</translation>
    </message>
    <message id="biometricLoginDescription">
        <source>Unlock with fingerprint or face</source>
        <translation>使用指纹或面容解锁</translation>
    </message>
    <message id="reconnectOnRestartDescription">
        <source>Auto-connect after the phone reboots</source>
        <translation>手机重启后自动连接</translation>
    </message>
    <message id="autoConnectMobileDescription">
        <source>Stay protected on cellular networks</source>
        <translation>在移动网络上保持防护</translation>
    </message>
    <message id="autoConnectWifiDescription">
        <source>Protect every Wi-Fi you join, including public hotspots</source>
        <translation>保护您连接的每个 Wi-Fi，包括公共热点</translation>
    </message>
    <message id="shareDiagnosticsDescription">
        <source>Anonymous crash reports — no personal data</source>
        <extracomment>Keep the dash.</extracomment>
        <translation>匿名崩溃报告 — 不含个人数据</translation>
    </message>
    <message id="chooseAppsToExclude">
        <source>Choose Apps to Exclude</source>
        <translation>选择要排除的应用</translation>
    </message>
    <message id="biometricLogin">
        <source>Biometric Login</source>
        <translation>生物识别登录</translation>
    </message>
    <message id="reconnectOnRestart">
        <source>Reconnect on Restart</source>
        <translation>重启后重新连接</translation>
    </message>
    <message id="autoConnectWifi">
        <source>Auto-connect on Wi-Fi</source>
        <translation>Wi-Fi 下自动连接</translation>
    </message>
    <message id="autoConnectMobile">
        <source>Auto-connect on mobile data</source>
        <translation>移动数据下自动连接</translation>
    </message>
    <message id="shareDiagnostics">
        <source>Share Diagnostics</source>
        <translation>共享诊断信息</translation>
    </message>
    <message id="alwaysOnVpn">
        <source>Always-on VPN</source>
        <translation>始终开启的 VPN</translation>
    </message>
    <message id="deleteAction">
        <source>Delete</source>
        <extracomment>Button that deletes the account.</extracomment>
        <translation>删除</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>主题</translation>
    </message>
    <message id="themeSystem">
        <source>System</source>
        <extracomment>Theme option: follow the system&apos;s light or dark setting.</extracomment>
        <translation>跟随系统</translation>
    </message>
    <message id="themeLight">
        <source>Light</source>
        <extracomment>Theme option.</extracomment>
        <translation>浅色</translation>
    </message>
    <message id="themeDark">
        <source>Dark</source>
        <extracomment>Theme option.</extracomment>
        <translation>深色</translation>
    </message>
    <message id="keepAutoConnectReliable">
        <source>Keep auto-connect reliable</source>
        <translation>保持自动连接稳定可靠</translation>
    </message>
    <message id="backgroundPermissionBody">
        <source>Allow Morvane VPN to run in the background so it can reconnect after a reboot or network change. Android may otherwise pause it to save battery.</source>
        <extracomment>Keep the names Morvane VPN and Android in Latin letters.</extracomment>
        <translation>允许 Morvane VPN 在后台运行，以便在重启或网络更改后重新连接。否则 Android 可能会为省电而暂停它。</translation>
    </message>
    <message id="notNow">
        <source>Not now</source>
        <translation>以后再说</translation>
    </message>
    <message id="allow">
        <source>Allow</source>
        <translation>允许</translation>
    </message>
    <message id="deleteAccountWarning">
        <source>This action is irreversible. All your data will be permanently deleted.</source>
        <translation>此操作无法撤销。您的所有数据将被永久删除。</translation>
    </message>
    <message id="profileUpdated">
        <source>Profile updated</source>
        <translation>个人资料已更新</translation>
    </message>
    <message id="profileUpdateFailed">
        <source>Could not update profile</source>
        <translation>无法更新个人资料</translation>
    </message>
    <message id="saveChanges">
        <source>Save Changes</source>
        <translation>保存更改</translation>
    </message>
    <message id="disconnectAction">
        <source>Disconnect</source>
        <extracomment>The connect button's accessible name while a tap disconnects.</extracomment>
        <translation>断开连接</translation>
    </message>
</context>
</TS>
