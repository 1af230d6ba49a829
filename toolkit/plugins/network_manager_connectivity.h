#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QString>
#include <optional>

#include "toolkit/plugins/connectivity.h"

namespace toolkit {

// Connectivity from NetworkManager: the types of its active connections
// (wireless, ethernet, gsm or cdma as mobile data, anything else as other).
// It reads them again when the manager's ActiveConnections change or the
// service comes and goes, and notifies only when the kinds differ from the
// last ones it read.
class NetworkManagerConnectivity final : public Connectivity {
  Q_OBJECT

 public:
  explicit NetworkManagerConnectivity(QDBusConnection bus, QObject* parent = nullptr);
  ~NetworkManagerConnectivity() override;

  QCoro::Task<ConnectivityKinds> checkConnectivity() override;
  // Whether the first read, which later ones are compared with, has ended.
  bool hasBaseline() const { return last_.has_value(); }

  // The kind of an active connection's Type.
  static ConnectivityKind kindOfType(const QString& type);

 private slots:
  void onManagerPropertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                                  const QStringList& invalidated);

 private:
  QCoro::Task<> refresh();

  QDBusConnection bus_;
  QDBusServiceWatcher serviceWatcher_;
  std::optional<ConnectivityKinds> last_;
  // The read whose answer counts: an older one that ends later is dropped.
  quint64 reads_ = 0;
  // The connection made for a DBUS_SYSTEM_BUS_ADDRESS, closed with the watcher.
  QString ownConnectionName_;

  friend std::unique_ptr<Connectivity> watchPlatformConnectivity();
};

}  // namespace toolkit
