#include "app/account/device_registration.h"

#include <QRandomGenerator>
#include <string>

#include "app/backend/app_config.h"
#include "app/settings/preference_keys.h"
#include "app/settings/preferences_store.h"
#include "app/settings/stored_settings.h"
#include "contract/vpn_contract.h"
#include "toolkit/channels/app_method_channel.h"
#include "toolkit/plugins/device_info.h"

namespace morvane {
namespace {

constexpr int kFingerprintDigits = 32;

QString newFingerprint() {
  static constexpr char kDigits[] = "0123456789abcdef";
  QString fingerprint;
  fingerprint.reserve(kFingerprintDigits);
  // The system generator draws from the operating system's secure source.
  for (int i = 0; i < kFingerprintDigits; ++i) {
    fingerprint.append(QLatin1Char(kDigits[QRandomGenerator::system()->bounded(16)]));
  }
  return fingerprint;
}

struct NameAndPlatform {
  QString name;
  QString platform;
  std::optional<QString> platformVersion;
};

QCoro::Task<NameAndPlatform> nameAndPlatform(bool isTv) {
  NameAndPlatform found{QStringLiteral("My Device"), isTv ? QStringLiteral("android_tv") : QStringLiteral("android"),
                        std::nullopt};
  try {
    const toolkit::DesktopDetails details = co_await toolkit::deviceInfo().desktopDetails();
    const QString version = QString::fromStdString(details.systemVersion);
    found.name = QString::fromStdString(details.computerName);
    found.platform = QString::fromStdString(details.platform);
    found.platformVersion =
        details.platform == "windows" ? QStringLiteral("Windows (build %1)").arg(version) : version;
  } catch (...) {
    // The computer does not tell: the defaults stand.
  }
  co_return found;
}

}  // namespace

QCoro::Task<std::optional<QString>> hostDeviceId(toolkit::BinaryMessenger* messenger) {
  if (messenger == nullptr) co_return std::nullopt;
  try {
    const toolkit::AppMethodChannel channel(*messenger, contract::channel::kMethods);
    const toolkit::EncodableValue reply = co_await channel.invokeMethod(contract::method::kGetDeviceId);
    if (const auto* id = reply.If<std::string>()) co_return QString::fromStdString(*id);
  } catch (...) {
    // No host, no plug-in or an error reply: no id.
  }
  co_return std::nullopt;
}

QCoro::Task<QString> deviceFingerprint(std::optional<QString> deviceId) {
  if (deviceId && !deviceId->isEmpty()) co_return *deviceId;
  const auto store = co_await PreferencesStore::instance();
  if (auto stored = tryReadString(*store, prefs::kDeviceFingerprint); stored && !stored->isEmpty()) {
    co_return *stored;
  }
  const QString fingerprint = newFingerprint();
  // A save that fails still leaves it in memory, so this run keeps sending it.
  co_await store->setString(prefs::kDeviceFingerprint, fingerprint);
  co_return fingerprint;
}

QCoro::Task<nlohmann::ordered_json> deviceRegistrationBody(ThisDeviceSources sources) {
  const std::optional<QString> deviceId = co_await hostDeviceId(sources.messenger);
  const QString fingerprint = co_await deviceFingerprint(deviceId);
  const NameAndPlatform device = co_await nameAndPlatform(sources.isTvDevice());

  nlohmann::ordered_json body;
  body["name"] = device.name.toStdString();
  body["fingerprint"] = fingerprint.toStdString();
  body["platform"] = device.platform.toStdString();
  if (device.platformVersion) body["platformVersion"] = device.platformVersion->toStdString();
  body["appVersion"] = AppConfig::kAppVersion;
  // Push messaging does not exist here, so there is never a push token (nor
  // its provider) to send.
  co_return body;
}

}  // namespace morvane
