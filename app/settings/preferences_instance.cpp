#include <QCoreApplication>
#include <QCoroFuture>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QTimer>
#include <exception>

#include "app/shell/state/background_work.h"
#include "app/settings/preferences_file.h"
#include "app/settings/preferences_store.h"

namespace morvane {
namespace {

// One load of the process's store, shared by every request made while it runs.
struct SharedLoad {
  QString filePath;
  QFuture<PreferencesFileContents> contents;
  bool settled = false;
  std::shared_ptr<PreferencesStore> store;
  std::exception_ptr error;
};

struct ProcessStore {
  std::shared_ptr<PreferencesStore> store;
  std::shared_ptr<SharedLoad> load;  // the load in flight, if any
};

ProcessStore& processStore() {
  static ProcessStore process;
  return process;
}

std::shared_ptr<SharedLoad> startLoad(QString filePath) {
  auto load = std::make_shared<SharedLoad>();
  load->contents = runInBackground([filePath] { return readPreferencesFile(filePath); });
  load->filePath = std::move(filePath);
  return load;
}

}  // namespace

QString preferencesFilePath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (folder.isEmpty()) return {};
  return folder + QStringLiteral("/MorvaneVPN/preferences.json");
}

QCoro::Task<std::shared_ptr<PreferencesStore>> PreferencesStore::instance() {
  // QCoro 0.8's co_return moves from an lvalue it is given, so hand it copies.
  using StorePointer = std::shared_ptr<PreferencesStore>;
  ProcessStore& process = processStore();
  if (process.store) co_return StorePointer(process.store);
  if (!process.load) process.load = startLoad(preferencesFilePath());

  const std::shared_ptr<SharedLoad> load = process.load;
  co_await load->contents;
  // The first waiter to resume turns the load into the store (or its error)
  // for all; a reset in the meantime keeps it from becoming the process's.
  if (!load->settled) {
    load->settled = true;
    try {
      load->store = fromLoad(load->filePath, load->contents.result());
    } catch (const PreferencesError&) {
      load->error = std::current_exception();
    }
    if (process.load == load) {
      process.load.reset();
      process.store = load->store;
    }
  }
  if (load->error) std::rethrow_exception(load->error);
  co_return StorePointer(load->store);
}

void PreferencesStore::resetInstanceForTesting() {
  // A save still running holds its store: let it end, so that it neither
  // outlives the test nor writes into the next test's folder.
  if (const auto store = processStore().store; store && QCoreApplication::instance()) {
    const QDeadlineTimer patience(std::chrono::minutes(1));
    // The save's end arrives as an event; the tick only bounds each wait.
    QTimer tick;
    tick.start(std::chrono::milliseconds(10));
    while (store->saving_ && !patience.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  processStore() = ProcessStore{};
}

}  // namespace morvane
