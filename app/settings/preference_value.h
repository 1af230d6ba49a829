#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace morvane {

// One stored value: exactly one of bool, int, text, text list.
using PreferenceValue = std::variant<bool, qint64, QString, QStringList>;

// Every stored pair, by key. Transparent comparison lets string_view keys look up.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

}  // namespace morvane
