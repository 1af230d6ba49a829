/*
 * Keeps preferences in a map and writes the whole map to the file after changes. A write or
 * removal alters the map, then persist() joins the pending save and starts runSaves() if none is
 * running. That loop takes the pending save, encodes the map, writes it in the background and
 * answers everyone who joined. The pending save and the saving flag are plain members without
 * locks, so calls must stay on one thread.
 */
#include "app/settings/preferences_store.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QPromise>
#include <chrono>
#include <utility>

#include "app/shell/state/background_work.h"
#include "app/settings/preferences_codec.h"
#include "app/settings/preferences_file.h"
#include "toolkit/foundation/debug_print.h"

namespace morvane {

// One future shared by the callers whose changes go into the same save. The promise is started at
// once so that they can wait before writing begins.
struct PreferencesStore::PendingSave {
  PendingSave() {
    promise.start();
    future = promise.future();
  }
  QPromise<bool> promise;
  QFuture<bool> future;
};

PreferencesStore::PreferencesStore(QString filePath, PreferenceMap values)
    : filePath_(std::move(filePath)), values_(std::move(values)) {}

std::shared_ptr<PreferencesStore> PreferencesStore::fromLoad(const QString& filePath,
                                                             const PreferencesFileContents& contents) {
  if (!contents.loaded) throw PreferencesError(contents.error.toStdString());
  if (!contents.movedAsideTo.isEmpty()) {
    toolkit::debugPrint(
        QStringLiteral("[PreferencesStore] damaged preferences file moved aside to %1; starting empty")
            .arg(contents.movedAsideTo)
            .toStdString());
  }
  // The constructor is private, which rules out make_shared. Shared ownership is required because
  // persist() and runSaves() call shared_from_this().
  return std::shared_ptr<PreferencesStore>(new PreferencesStore(filePath, contents.values));
}

QCoro::Task<std::shared_ptr<PreferencesStore>> PreferencesStore::open(QString filePath) {
  // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
  const QFuture<PreferencesFileContents> loading =
      runInBackground([filePath] { return readPreferencesFile(filePath); });
  const PreferencesFileContents contents = co_await loading;
  co_return fromLoad(filePath, contents);
}

template <typename T>
std::optional<T> PreferencesStore::read(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  // The type must match exactly: a stored qint64 1 read as bool throws and is not converted.
  if (const T* value = std::get_if<T>(&found->second)) return *value;
  throw PreferenceTypeError("preference " + std::string(key) + " holds a value of another type");
}

std::optional<bool> PreferencesStore::getBool(std::string_view key) const { return read<bool>(key); }
std::optional<qint64> PreferencesStore::getInt(std::string_view key) const { return read<qint64>(key); }
std::optional<QString> PreferencesStore::getString(std::string_view key) const { return read<QString>(key); }
std::optional<QStringList> PreferencesStore::getStringList(std::string_view key) const {
  return read<QStringList>(key);
}

QCoro::Task<bool> PreferencesStore::setBool(std::string_view key, bool value) { return write(key, value); }
QCoro::Task<bool> PreferencesStore::setInt(std::string_view key, qint64 value) { return write(key, value); }
QCoro::Task<bool> PreferencesStore::setString(std::string_view key, QString value) {
  return write(key, std::move(value));
}
QCoro::Task<bool> PreferencesStore::setStringList(std::string_view key, QStringList value) {
  return write(key, std::move(value));
}

// Not a coroutine: memory must change before the caller's next statement.
QCoro::Task<bool> PreferencesStore::write(std::string_view key, PreferenceValue value) {
  // The key is copied before this call returns, so the caller's view need not outlive it.
  values_.insert_or_assign(std::string(key), std::move(value));
  return persist();
}

QCoro::Task<bool> PreferencesStore::remove(std::string_view key) {
  // Removing a missing key changes nothing in memory but still asks for a save.
  if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
  return persist();
}

QCoro::Task<bool> PreferencesStore::persist() {
  // Holding the store keeps it, and the save, alive after the caller lets go.
  const auto self = shared_from_this();
  if (!pendingSave_) pendingSave_ = std::make_shared<PendingSave>();
  // Taken before runSaves() can detach the pending save from the member; the copy stays valid
  // after that.
  const QFuture<bool> saved = pendingSave_->future;
  if (!saving_) runSaves();
  co_return co_await saved;
}

QCoro::Task<void> PreferencesStore::runSaves() {
  const auto self = shared_from_this();
  saving_ = true;
  while (pendingSave_) {
    // One turn of the event loop, so that writes issued together share a save.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    // Detached before encoding, so a change made during the write opens a new pending save and the
    // loop goes round again. If A and B arrive before this point they share one write; C, arriving
    // while it runs, gets the next.
    const auto save = std::exchange(pendingSave_, nullptr);
    // Encoded here, on the store's own thread; the background job gets only copies of the path and
    // bytes and never reads the map.
    const QByteArray bytes = encodePreferences(values_);
    const QFuture<bool> writing =
        runInBackground([path = filePath_, bytes] { return writePreferencesFile(path, bytes); });
    const bool saved = co_await writing;
    // A failed write is reported as false and not retried, but the map still holds the change, so
    // the next save includes it.
    save->promise.addResult(saved);
    save->promise.finish();
  }
  // Nothing suspends between finding no pending save and clearing the flag, so no change can slip
  // in unsaved.
  saving_ = false;
}

}  // namespace morvane
