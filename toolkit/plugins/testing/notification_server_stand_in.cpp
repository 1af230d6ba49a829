/*
 * Reads back what a mock notification server received and makes it emit a user's click.
 * notifications() asks the mock for its log of Notify calls over the test's own connection and
 * unpacks each entry, while invokeDefaultAction() goes through gdbus. Nothing is cached, so each
 * query returns the whole log again.
 */
#include "toolkit/plugins/testing/notification_server_stand_in.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>

namespace toolkit {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kMockInterface = QStringLiteral("org.freedesktop.DBus.Mock");

// The logged arguments are an array of variants, so each may arrive in a QDBusVariant wrapper; a
// bare value passes through.
QVariant unwrapped(const QVariant& value) {
  if (value.canConvert<QDBusVariant>()) return value.value<QDBusVariant>().variant();
  return value;
}

// An array inside a variant may still be marshalled, and needs the cast; an already converted list
// is taken as it is.
QStringList stringList(const QVariant& value) {
  if (value.canConvert<QDBusArgument>()) return qdbus_cast<QStringList>(value.value<QDBusArgument>());
  return value.toStringList();
}

}  // namespace

NotificationServerStandIn::NotificationServerStandIn()
    : service_(DbusMockService::BusKind::Session, QStringLiteral("notification_daemon"), kService) {}

std::vector<NotificationServerStandIn::Notification> NotificationServerStandIn::notifications() {
  std::vector<Notification> calls;
  if (!isServing()) return calls;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kMockInterface, QStringLiteral("GetMethodCalls"));
  call << QStringLiteral("Notify");
  const QDBusMessage reply = connection().call(call, QDBus::Block, 20'000);
  // An error reply, a timeout included, gives an empty list, the same as no notifications.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return calls;
  // a(tav): a time stamp and the call's arguments.
  const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
  list.beginArray();
  while (!list.atEnd()) {
    quint64 time = 0;
    QVariantList arguments;
    // The const QDBusArgument selects the reading overload here; the non-const one would start
    // writing a structure.
    list.beginStructure();
    list >> time >> arguments;
    list.endStructure();
    // Index 5 is the highest read below. The structure is already closed, so skipping a short
    // entry leaves the reader at the next one. Index 2, the icon, is not kept.
    if (arguments.size() < 6) continue;
    Notification notification;
    notification.appName = unwrapped(arguments[0]).toString();
    notification.replacesId = unwrapped(arguments[1]).toUInt();
    notification.summary = unwrapped(arguments[3]).toString();
    notification.body = unwrapped(arguments[4]).toString();
    notification.actions = stringList(unwrapped(arguments[5]));
    calls.push_back(std::move(notification));
  }
  list.endArray();
  return calls;
}

// The signature "us" is the id and the action key: id 7 gives [<uint32 7>, <'default'>].
bool NotificationServerStandIn::invokeDefaultAction(uint id) {
  return service_.call(kPath, kMockInterface + QStringLiteral(".EmitSignal"),
                       {QStringLiteral("''"), QStringLiteral("ActionInvoked"), QStringLiteral("us"),
                        QStringLiteral("[<uint32 %1>, <'default'>]").arg(id)});
}

}  // namespace toolkit
