/*
 * Names a session by searching its lower-cased user agent for known substrings. The app's own
 * tokens come first, then an ordered table of devices and browsers, and two fallbacks catch the
 * rest.
 */
#include "app/account/device_label.h"

#include <array>
#include <utility>

#include "app/backend/user_agent.h"

namespace morvane {
namespace {

// Expects lower-cased text, since the search is case-sensitive.
bool holdsAppToken(const QString& agent) {
  for (const char* token : kAppUserAgentTokens) {
    if (agent.contains(QLatin1String(token))) return true;
  }
  return agent.contains(QLatin1String("okhttp"));
}

}  // namespace

QString deviceLabelFromUserAgent(const QString& userAgent) {
  const QString agent = userAgent.toLower();
  if (holdsAppToken(agent)) return QStringLiteral("MorvaneVPN App");
  // First match wins: Edge agents also hold "chrome" and "safari", Chrome
  // agents "safari".
  static const std::array<std::pair<const char*, const char*>, 7> kinds = {{
      {"ipad", "iPad"},
      {"iphone", "iPhone"},
      {"android", "Android device"},
      {"edg", "Edge browser"},
      {"chrome", "Chrome browser"},
      {"firefox", "Firefox browser"},
      {"safari", "Safari browser"},
  }};
  for (const auto& [token, label] : kinds) {
    if (agent.contains(QLatin1String(token))) return QString::fromLatin1(label);
  }
  // Blank text counts as no agent, so "  \t " gives "Unknown device", while "curl/8.5.0" gives
  // "Web browser".
  return agent.trimmed().isEmpty() ? QStringLiteral("Unknown device") : QStringLiteral("Web browser");
}

}  // namespace morvane
