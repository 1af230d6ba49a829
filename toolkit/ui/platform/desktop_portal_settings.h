#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace toolkit::ui {

struct PortalSettingKey {
  QString nameSpace;
  QString key;

  bool operator==(const PortalSettingKey&) const = default;
};

// A portal value as it arrives: Read wraps the value's variant in another
// variant (Debian 12's portal has no ReadOne); this takes every wrapper off.
QVariant unwrapPortalValue(QVariant value);

// A client of the XDG desktop portal's Settings interface
// (org.freedesktop.portal.Desktop, /org/freedesktop/portal/desktop): reads
// keys without blocking and follows the portal's SettingChanged signal.
class DesktopPortalSettings : public QObject {
  Q_OBJECT

 public:
  // No call waits longer for the portal: a hung one must not hold up start-up.
  static constexpr int kCallTimeoutMs = 1000;

  explicit DesktopPortalSettings(const QDBusConnection& bus, QObject* parent = nullptr);

  // Follows every SettingChanged from now on and reads `keys` once, all at
  // the same time; readsFinished() follows when each has been answered,
  // refused or timed out. Keys the portal does not know give no value.
  void start(const QList<PortalSettingKey>& keys);

 signals:
  // A value read or announced as changed, already unwrapped.
  void valueChanged(const QString& nameSpace, const QString& key, const QVariant& value);
  void readsFinished();

 private slots:
  void onSettingChanged(const QDBusMessage& signal);

 private:
  void onReadFinished(const PortalSettingKey& key, QDBusPendingCallWatcher* call);

  QDBusConnection bus_;
  int pendingReads_ = 0;
};

}  // namespace toolkit::ui
