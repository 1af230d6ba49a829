#pragma once

#include <QList>
#include <QSslCertificate>

namespace morvane {

// The system's certificate authorities with `extra` added. Qt reads and
// parses every system authority on each call of its own (288 files, a
// second's work on a busy machine), so they are read once per process.
QList<QSslCertificate> trustedAuthorities(const QList<QSslCertificate>& extra);

}  // namespace morvane
