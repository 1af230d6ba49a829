#pragma once

#include <QByteArray>
#include <optional>

#include "app/settings/preference_value.h"

namespace morvane {

// The file form of the store: a JSON object with one member per key, each
// {"type": "bool" | "int" | "text" | "textList", "value": ...}, so that every
// value comes back with the type it was written with.
QByteArray encodePreferences(const PreferenceMap& values);

// The pairs of an encoded store; none when the bytes are not one (bad JSON,
// an unknown type tag, a value that does not match its tag).
std::optional<PreferenceMap> decodePreferences(const QByteArray& bytes);

}  // namespace morvane
