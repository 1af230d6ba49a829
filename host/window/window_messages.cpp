/*
 * Wraps each notification in a heap-allocated event and posts it to the owner; Qt's queue then
 * owns and deletes the event.
 */
#include "host/window/window_messages.h"

#include <QCoreApplication>

namespace morvane::host {

void PostTrayEvent(QObject* owner, TrayEvent what) {
  QCoreApplication::postEvent(owner, new TrayCallback(what));
}

void PostCommand(QObject* owner, int id) { QCoreApplication::postEvent(owner, new Command(id)); }

void PostTipRefreshMessage(QObject* owner) {
  QCoreApplication::postEvent(owner, new QEvent(kTipRefreshEvent));
}

}  // namespace morvane::host
