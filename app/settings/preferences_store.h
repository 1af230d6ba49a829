#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "app/settings/preference_value.h"

namespace morvane {

// The store could not be loaded, or a save of stored settings failed.
class PreferencesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A typed read found a value of another type under its key.
class PreferenceTypeError : public PreferencesError {
 public:
  using PreferencesError::PreferencesError;
};

// The app's key-value preferences: every stored pair is held in memory and
// the whole store is kept in one file. Use on the GUI thread only.
struct PreferencesFileContents;

class PreferencesStore : public std::enable_shared_from_this<PreferencesStore> {
 public:
  // The process's store, kept in the user's file (preferencesFilePath). The
  // first request loads it; requests made during that load share it. A failed
  // load throws PreferencesError to everyone waiting for it, and the next
  // request loads again.
  static QCoro::Task<std::shared_ptr<PreferencesStore>> instance();

  // A store of its own over `filePath`, loaded now; throws PreferencesError
  // when the file cannot be read.
  static QCoro::Task<std::shared_ptr<PreferencesStore>> open(QString filePath);

  // Tests: forgets the process's store, so the next instance() loads again
  // from the file the environment then names.
  static void resetInstanceForTesting();

  // Typed reads, answered from memory: none when the key is missing, and
  // PreferenceTypeError when it holds a value of another type.
  std::optional<bool> getBool(std::string_view key) const;
  std::optional<qint64> getInt(std::string_view key) const;
  std::optional<QString> getString(std::string_view key) const;
  std::optional<QStringList> getStringList(std::string_view key) const;

  // Writes and removal change memory at once, so every later read sees them;
  // the task ends true once the file holds the change, false when saving it
  // failed (memory keeps the change even then). Writes issued together are
  // saved together.
  QCoro::Task<bool> setBool(std::string_view key, bool value);
  QCoro::Task<bool> setInt(std::string_view key, qint64 value);
  QCoro::Task<bool> setString(std::string_view key, QString value);
  QCoro::Task<bool> setStringList(std::string_view key, QStringList value);
  QCoro::Task<bool> remove(std::string_view key);

  const QString& filePath() const { return filePath_; }

 private:
  struct PendingSave;

  PreferencesStore(QString filePath, PreferenceMap values);
  // The store of a finished load; throws PreferencesError for a failed one.
  static std::shared_ptr<PreferencesStore> fromLoad(const QString& filePath,
                                                    const PreferencesFileContents& contents);

  template <typename T>
  std::optional<T> read(std::string_view key) const;
  QCoro::Task<bool> write(std::string_view key, PreferenceValue value);
  QCoro::Task<bool> persist();
  QCoro::Task<void> runSaves();

  QString filePath_;
  PreferenceMap values_;
  // Changes not yet in a save that has started; saves run one at a time.
  std::shared_ptr<PendingSave> pendingSave_;
  bool saving_ = false;
};

// Where the process's store lives: MorvaneVPN/preferences.json in the user's
// configuration folder ($XDG_CONFIG_HOME on Linux).
QString preferencesFilePath();

}  // namespace morvane
