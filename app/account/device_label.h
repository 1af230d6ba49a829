#pragma once

#include <QString>

namespace morvane {

// A name for a session from the user agent that started it: this app,
// a kind of phone or tablet, a browser, or "Unknown device" for none.
QString deviceLabelFromUserAgent(const QString& userAgent);

}  // namespace morvane
