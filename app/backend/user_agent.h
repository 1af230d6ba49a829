#pragma once

#include <QByteArray>

namespace morvane {

// How the app's HTTP client names itself: the app with its version, then
// the Qt runtime that carries the requests, e.g. "MorvaneVPN/1.0.1 Qt/6.4.2".
QByteArray appUserAgent();

// Lower-case tokens that only the app's own agent holds (the app's product
// token and the runtime's), for telling the app's sessions from others.
inline constexpr const char* kAppUserAgentTokens[] = {"morvanevpn/", "qt/"};

}  // namespace morvane
