/*
 * Runs each storage operation as one QtKeychain job: makeJob prepares it, run starts it and waits,
 * and the operation then looks at the job's error. A missing entry is a normal result for reading
 * and removing; the remaining errors leave through fail as a SecureStorageError.
 */
#include "app/backend/keychain_secure_storage.h"

#include <QCoroSignal>
#include <memory>
#include <qt6keychain/keychain.h>
#include <utility>

#include "app/backend/later_deleter.h"

namespace morvane {
namespace {

// Auto-delete is off because the error and the data are read after the job has finished; the
// returned pointer owns the job instead.
template <typename Job>
LaterDeleted<Job> makeJob(const QString& service, const QString& key) {
  LaterDeleted<Job> job(new Job(service));
  job->setAutoDelete(false);
  job->setInsecureFallback(false);
  job->setKey(key);
  return job;
}

// Starts the job and waits for it to finish.
QCoro::Task<void> run(QKeychain::Job& job) {
  // The wait is set up before the start, so that the finished signal cannot come before anyone
  // listens.
  auto finished = qCoro(&job, &QKeychain::Job::finished);
  job.start();
  co_await std::move(finished);
}

[[noreturn]] void fail(const char* operation, const QKeychain::Job& job) {
  // The error text names the operation and the store's reason; never a value.
  throw SecureStorageError(std::string("secure storage ") + operation + " failed: " + job.errorString().toStdString());
}

}  // namespace

KeychainSecureStorage::KeychainSecureStorage(QString service) : service_(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainSecureStorage::read(QString key) {
  auto job = makeJob<QKeychain::ReadPasswordJob>(service_, key);
  co_await run(*job);
  if (job->error() == QKeychain::EntryNotFound) co_return std::nullopt;
  if (job->error() != QKeychain::NoError) fail("read", *job);
  co_return job->textData();
}

QCoro::Task<void> KeychainSecureStorage::write(QString key, QString value) {
  auto job = makeJob<QKeychain::WritePasswordJob>(service_, key);
  job->setTextData(value);
  co_await run(*job);
  if (job->error() != QKeychain::NoError) fail("write", *job);
}

QCoro::Task<void> KeychainSecureStorage::remove(QString key) {
  auto job = makeJob<QKeychain::DeletePasswordJob>(service_, key);
  co_await run(*job);
  // Removing an entry that is not there counts as done, so a removal can be repeated.
  if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) fail("removal", *job);
}

}  // namespace morvane
