#pragma once

#include <QString>

namespace morvane {

// The flag of a two-letter country code, made of the two regional-indicator
// letters (either case); the globe for a code of any other length.
QString flagEmoji(const QString& code);

}  // namespace morvane
