#pragma once

#include <QByteArray>
#include <QUrl>

namespace morvane {

// The head of an HTTP/1.1 GET of url on a connection meant to stay open:
// the request line with the URL's encoded path and query, Host, the given
// User-Agent, and no content coding asked for, so that the body's bytes are
// the bytes on the wire.
QByteArray httpGetHead(const QUrl& url, const QByteArray& userAgent);

}  // namespace morvane
