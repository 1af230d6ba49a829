/*
 * Reads which kinds of connection NetworkManager has active and reports when that set changes.
 * readKinds() does the reading for both users: checkConnectivity() returns its result directly,
 * while refresh() compares it with last_ and emits changed() on a difference. The constructor
 * subscribes to the manager's property changes and to the service's owner changes, then starts the
 * first read, which becomes the baseline. Reads are asynchronous and may overlap, so refresh()
 * numbers them and lets just the newest one count.
 */
#include "toolkit/plugins/network_manager_connectivity.h"

#include <QCoroDBusPendingCall>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QPointer>
#include <QUuid>
#include <algorithm>

namespace toolkit {
namespace {

const QString kNetworkManagerService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kManagerInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString kActiveConnectionInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int kNetworkManagerCallTimeoutMs = 5'000;

// One property's value; none when the call fails.
QCoro::Task<std::optional<QVariant>> readProperty(QDBusConnection bus, QString path, QString interfaceName,
                                                  QString property) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kNetworkManagerService, path, kPropertiesInterface, QStringLiteral("Get"));
  call << interfaceName << property;
  const QDBusMessage reply = co_await bus.asyncCall(call, kNetworkManagerCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) co_return std::nullopt;
  // Properties.Get wraps the value in a D-Bus variant, which is taken off here.
  co_return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

QList<QDBusObjectPath> objectPaths(const QVariant& value) {
  // The list may still be in its marshalled D-Bus form and then has to be demarshalled; otherwise
  // the variant holds the typed list already.
  if (value.canConvert<QDBusArgument>()) return qdbus_cast<QList<QDBusObjectPath>>(value.value<QDBusArgument>());
  return value.value<QList<QDBusObjectPath>>();
}

// Reads the list of active connections first, then the type of each. An unconnected bus or a
// failed list read gives no kinds. The bus is taken by value, so a read under way does not depend
// on the watcher staying alive.
QCoro::Task<ConnectivityKinds> readKinds(QDBusConnection bus) {
  ConnectivityKinds kinds;
  if (!bus.isConnected()) co_return kinds;
  const std::optional<QVariant> active =
      co_await readProperty(bus, kManagerPath, kManagerInterface, QStringLiteral("ActiveConnections"));
  if (!active) co_return kinds;
  for (const QDBusObjectPath& path : objectPaths(*active)) {
    // A connection that went away meanwhile is simply not there.
    const std::optional<QVariant> type =
        co_await readProperty(bus, path.path(), kActiveConnectionInterface, QStringLiteral("Type"));
    if (!type) continue;
    const ConnectivityKind kind = NetworkManagerConnectivity::kindOfType(type->toString());
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  }
  // Enum order makes equal sets equal vectors, which refresh() relies on when comparing. Types
  // "cdma" and "802-11-wireless" are collected as Mobile, Wifi and become Wifi, Mobile.
  std::sort(kinds.begin(), kinds.end());
  co_return kinds;
}

}  // namespace

NetworkManagerConnectivity::NetworkManagerConnectivity(QDBusConnection bus, QObject* parent)
    : Connectivity(parent), bus_(std::move(bus)), serviceWatcher_(kNetworkManagerService, bus_) {
  // Both subscriptions come before the first read, so a change during that read starts a newer one
  // instead of being missed.
  bus_.connect(kNetworkManagerService, kManagerPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
               SLOT(onManagerPropertiesChanged(QString, QVariantMap, QStringList)));
  connect(&serviceWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { refresh(); });
  refresh();
}

NetworkManagerConnectivity::~NetworkManagerConnectivity() {
  bus_.disconnect(kNetworkManagerService, kManagerPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                  SLOT(onManagerPropertiesChanged(QString, QVariantMap, QStringList)));
  // The name is set only for a connection made for this watcher; the shared system bus connection
  // stays open for its other users.
  if (!ownConnectionName_.isEmpty()) QDBusConnection::disconnectFromBus(ownConnectionName_);
}

QCoro::Task<ConnectivityKinds> NetworkManagerConnectivity::checkConnectivity() { return readKinds(bus_); }

ConnectivityKind NetworkManagerConnectivity::kindOfType(const QString& type) {
  if (type == QLatin1String("802-11-wireless")) return ConnectivityKind::Wifi;
  if (type == QLatin1String("802-3-ethernet")) return ConnectivityKind::Ethernet;
  if (type == QLatin1String("gsm") || type == QLatin1String("cdma")) return ConnectivityKind::Mobile;
  return ConnectivityKind::Other;
}

void NetworkManagerConnectivity::onManagerPropertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                                                            const QStringList& invalidated) {
  // The signal has the same name for every interface on this path, so others are filtered out.
  if (interfaceName != kManagerInterface) return;
  const QString property = QStringLiteral("ActiveConnections");
  // A change may come with its value or just as an invalidated name. Either will do, since
  // refresh() reads the list afresh.
  if (changed.contains(property) || invalidated.contains(property)) refresh();
}

QCoro::Task<> NetworkManagerConnectivity::refresh() {
  // If read 2 starts while read 1 is waiting, reads_ is 2 when read 1 ends, and its older answer
  // is dropped.
  const quint64 read = ++reads_;
  QPointer<NetworkManagerConnectivity> self(this);
  const ConnectivityKinds kinds = co_await readKinds(bus_);
  // self is tested first, because reads_ is a member and may be gone with the object.
  if (!self || read != reads_) co_return;
  // The first read is where watching starts from, not a change.
  const bool first = !last_.has_value();
  if (!first && *last_ == kinds) co_return;
  // Stored before the signal, so a slot that triggers another read has it compared with the new
  // kinds.
  last_ = kinds;
  if (!first) emit changed(kinds);
}

std::unique_ptr<Connectivity> watchPlatformConnectivity() {
  const QString address = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
  // An unset variable and an empty one both lead to the shared system bus.
  if (address.isEmpty()) return std::make_unique<NetworkManagerConnectivity>(QDBusConnection::systemBus());
  // A connection of its own: the process's system-bus connection is made once
  // and kept, whatever the variable says later.
  const QString name = QStringLiteral("morvane-connectivity-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  // The name must be unique for each watcher, as connectToBus() returns the existing connection
  // when a name is already in use.
  auto watcher = std::make_unique<NetworkManagerConnectivity>(QDBusConnection::connectToBus(address, name));
  watcher->ownConnectionName_ = name;
  return watcher;
}

}  // namespace toolkit

#include "moc_network_manager_connectivity.cpp"
