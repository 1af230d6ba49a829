#pragma once

#include <QCoroTask>
#include <QFuture>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace morvane {

// The system's certificate authorities. Qt reads and parses every one of
// them on each call of its own (288 files, a second's work on a busy
// machine), which would freeze the window's animations: they are read once
// per process, on a worker thread, from the first call on.
QFuture<QList<QSslCertificate>> systemAuthorities();

// `tls` trusting `extra` besides the system's authorities. Without extras it
// stays as it is: Qt's default looks the system's up in their folder as a
// chain needs them. With extras the system's are listed in full, since a
// list of authorities ends that lookup.
QCoro::Task<QSslConfiguration> trustingAlso(QSslConfiguration tls, QList<QSslCertificate> extra);

}  // namespace morvane
