/*
 * Helpers that let tests seed preferences of any type and read or write raw files, bypassing the
 * store.
 */
#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string_view>

#include "app/settings/preference_value.h"
#include "app/settings/preferences_store.h"

namespace morvane {

// Tests: writes a value of whichever type it holds, to seed any type under any key.
inline QCoro::Task<bool> writeValue(PreferencesStore& store, std::string_view key, PreferenceValue value) {
  if (auto* held = std::get_if<bool>(&value)) return store.setBool(key, *held);
  if (auto* held = std::get_if<qint64>(&value)) return store.setInt(key, *held);
  if (auto* held = std::get_if<QString>(&value)) return store.setString(key, *held);
  // The three other types are ruled out above, so the value must be a string list here.
  return store.setStringList(key, std::get<QStringList>(value));
}

inline QByteArray readFileBytes(const QString& path) {
  QFile file(path);
  // A file that cannot be opened gives the same empty result as an empty file.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFileBytes(const QString& path, const QByteArray& bytes) {
  // The result is not checked here: if the folder is missing, opening the file fails and the
  // function returns false.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace morvane
