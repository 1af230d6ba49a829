#include "toolkit/ui/platform/desktop_portal_settings.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace toolkit::ui {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

}  // namespace

QVariant unwrapPortalValue(QVariant value) {
  while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
    value = qvariant_cast<QDBusVariant>(value).variant();
  }
  return value;
}

DesktopPortalSettings::DesktopPortalSettings(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus) {}

void DesktopPortalSettings::start(const QList<PortalSettingKey>& keys) {
  // Following before reading, so that a change made while a read is on its
  // way is not lost. The slot takes the whole message: one taking a
  // QDBusVariant fails to connect until that type happens to be registered.
  bus_.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
               SLOT(onSettingChanged(QDBusMessage)));
  // Without a bus a call never reports back: nothing to wait for.
  pendingReads_ = bus_.isConnected() ? static_cast<int>(keys.size()) : 0;
  if (pendingReads_ == 0) {
    QMetaObject::invokeMethod(this, &DesktopPortalSettings::readsFinished, Qt::QueuedConnection);
    return;
  }
  for (const PortalSettingKey& key : keys) {
    QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << key.nameSpace << key.key;
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(read, kCallTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, key](QDBusPendingCallWatcher* done) { onReadFinished(key, done); });
  }
}

void DesktopPortalSettings::onReadFinished(const PortalSettingKey& key, QDBusPendingCallWatcher* call) {
  call->deleteLater();
  const QDBusPendingReply<QDBusVariant> reply = *call;
  if (!reply.isError()) {
    const QVariant value = unwrapPortalValue(QVariant::fromValue(reply.value()));
    if (value.isValid()) emit valueChanged(key.nameSpace, key.key, value);
  }
  if (--pendingReads_ == 0) emit readsFinished();
}

void DesktopPortalSettings::onSettingChanged(const QDBusMessage& signal) {
  if (signal.signature() != QLatin1String("ssv")) return;
  const QVariantList arguments = signal.arguments();
  emit valueChanged(arguments.at(0).toString(), arguments.at(1).toString(), unwrapPortalValue(arguments.at(2)));
}

}  // namespace toolkit::ui

#include "moc_desktop_portal_settings.cpp"
