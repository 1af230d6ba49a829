#pragma once

#include <QString>
#include <QUrl>

namespace morvane {

inline constexpr const char* kTermsOfUsePath = "/legal/terms";
inline constexpr const char* kPrivacyPolicyPath = "/legal/privacy";

// `path` on the service's web site (AppConfig's websiteUrl).
QUrl websitePage(const QString& path);

// Open the legal pages in the desktop's browser; whether it opened is not
// looked at.
void openTermsOfUse();
void openPrivacyPolicy();

}  // namespace morvane
