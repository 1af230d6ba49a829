/*
 * Shows desktop notifications over D-Bus and turns a click on one into a call of the app's tap
 * handler. initialize() must succeed first: it probes the server, stores the settings and handler
 * and subscribes to the server's two signals. show() then sends a notification and records the id
 * the server gave it, in one map from the app's ids and in another to the payloads. The signal
 * slots work from those maps: an invoked action looks its payload up, a closed notification is
 * removed from both.
 */
#include "toolkit/plugins/freedesktop_notifications.h"

#include <QCoroDBusPendingCall>
#include <QDBusMessage>
#include <QPointer>

#include "toolkit/plugins/replaceable_instance.h"

namespace toolkit {
namespace {

const QString kNotificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");
constexpr int kNotificationsCallTimeoutMs = 5'000;
// The server decides how long a notification stays.
constexpr int kServerDefaultTimeout = -1;

QString errorText(const QDBusMessage& reply) {
  return reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
}

// The session bus's notifications, made at the first use.
class DefaultNotifications final : public LocalNotifications {
 public:
  QCoro::Task<> initialize(LocalNotificationSettings settings, NotificationTapHandler onTap) override {
    return notifications_.initialize(std::move(settings), std::move(onTap));
  }
  QCoro::Task<> show(int id, QString title, QString body, QString payload) override {
    return notifications_.show(id, std::move(title), std::move(body), std::move(payload));
  }

 private:
  FreedesktopNotifications notifications_{QDBusConnection::sessionBus()};
};

using NotificationsInstance = ReplaceableInstance<LocalNotifications, DefaultNotifications>;

}  // namespace

FreedesktopNotifications::FreedesktopNotifications(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {}

FreedesktopNotifications::~FreedesktopNotifications() {
  // The signals are connected only by a successful initialize(), so before that there is nothing
  // to disconnect.
  if (!initialized_) return;
  bus_.disconnect(kNotificationsService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
  bus_.disconnect(kNotificationsService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
}

QCoro::Task<> FreedesktopNotifications::initialize(LocalNotificationSettings settings, NotificationTapHandler onTap) {
  if (!bus_.isConnected()) throw LocalNotificationsError("no session bus");
  // The object may be destroyed while the call is under way; the coroutine lives on and must check
  // this before it touches a member.
  QPointer<FreedesktopNotifications> self(this);
  // The capabilities themselves are not used: a normal reply of whatever content shows that a
  // server is there.
  const QDBusMessage call =
      QDBusMessage::createMethodCall(kNotificationsService, kPath, kInterface, QStringLiteral("GetCapabilities"));
  const QDBusMessage reply = co_await bus_.asyncCall(call, kNotificationsCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage) throw LocalNotificationsError(errorText(reply).toStdString());
  if (!self) co_return;
  // Stored only after the server has answered, so a failed attempt leaves earlier settings and an
  // earlier handler in force.
  settings_ = std::move(settings);
  onTap_ = std::move(onTap);
  // A repeated initialize() swaps the settings and the handler but keeps the existing
  // subscriptions.
  if (!initialized_) {
    bus_.connect(kNotificationsService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(onActionInvoked(uint, QString)));
    bus_.connect(kNotificationsService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                 SLOT(onNotificationClosed(uint, uint)));
  }
  initialized_ = true;
}

QCoro::Task<> FreedesktopNotifications::show(int id, QString title, QString body, QString payload) {
  if (!initialized_) throw LocalNotificationsError("local notifications are not initialised");
  QPointer<FreedesktopNotifications> self(this);
  QDBusMessage call =
      QDBusMessage::createMethodCall(kNotificationsService, kPath, kInterface, QStringLiteral("Notify"));
  // An id without a live notification sends 0, which asks for a new one. If show(7) was given
  // server id 1, the next show(7) sends 1 and replaces it. Actions go as pairs of key and label,
  // here "default" and the title.
  call << settings_.appName << serverIds_.value(id, 0u) << QString() << title << body
       << QStringList{kDefaultAction, title} << QVariantMap() << kServerDefaultTimeout;
  const QDBusMessage reply = co_await bus_.asyncCall(call, kNotificationsCallTimeoutMs);
  // A reply without arguments carries no server id, so it counts as a failure too; constFirst()
  // below needs a non-empty list.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    throw LocalNotificationsError(errorText(reply).toStdString());
  }
  if (!self) co_return;
  const uint serverId = reply.arguments().constFirst().toUInt();
  serverIds_.insert(id, serverId);
  // Keyed by the server's id, because that is what the signals carry.
  payloads_.insert(serverId, payload);
}

void FreedesktopNotifications::onActionInvoked(uint serverId, const QString& actionKey) {
  // The server's signals can concern other programs' notifications as well; an id that is not in
  // payloads_ was not shown here and is ignored.
  if (actionKey != kDefaultAction || !payloads_.contains(serverId) || !onTap_) return;
  onTap_(NotificationResponse{payloads_.value(serverId)});
}

// A closed notification is gone: the next one under its id is a new one.
void FreedesktopNotifications::onNotificationClosed(uint serverId, uint) {
  payloads_.remove(serverId);
  // The map is keyed by our ids, so the entry is found by its value: when server id 1 closes, 7 ->
  // 1 goes and the next show(7) sends 0 again.
  serverIds_.removeIf([serverId](const QHash<int, uint>::iterator entry) { return entry.value() == serverId; });
}

LocalNotifications& localNotifications() { return NotificationsInstance::get(); }

void setLocalNotifications(std::shared_ptr<LocalNotifications> notifications) {
  NotificationsInstance::replace(std::move(notifications));
}

}  // namespace toolkit

#include "moc_freedesktop_notifications.cpp"
