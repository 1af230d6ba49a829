/*
 * Fetches the update manifest, then on request downloads the installer, compares its digest,
 * starts it and asks the program to quit. Both steps use fetchInto with the same client and
 * transfer options, and differ in the sink: the manifest is gathered in memory, the installer goes
 * to an InstallerFile. A TransferError does not leave either method: the check turns it into "no
 * offer", the install into a text for the user.
 */
#include "app/update/updater.h"

#include <spawn.h>

#include <QCoreApplication>
#include <QCoroTimer>
#include <cstring>
#include <string>
#include <vector>

#include "app/backend/app_config.h"
#include "app/update/installer_file.h"
#include "host/platform/files.h"

namespace morvane {
namespace {

const char* const kInstallerArguments[] = {"/SILENT", "/CLOSEAPPLICATIONS", "/RESTARTAPPLICATIONS", "/NOCANCEL"};

// A folder set in the options comes first, then the user's own. With neither this throws, and
// installUpdate reports it like a failed download.
std::filesystem::path temporaryFolder(const std::optional<std::filesystem::path>& chosen) {
  if (chosen) return *chosen;
  if (std::optional<std::filesystem::path> folder = host::platform::UserTempFolder()) return *folder;
  throw TransferError("no temporary folder of the user's own");
}

extern "C" char** environ;

// The installer itself, no shell, in a session of its own: it outlives the
// program it is about to replace. posix_spawn, unlike fork, runs nothing in
// the child that another thread could have left half done.
void startInstaller(const std::filesystem::path& path) {
  std::string program = path.string();
  // argv points into `program`, which therefore has to live until the spawn call, and the list
  // must end with a null pointer.
  std::vector<char*> argv{program.data()};
  for (const char* argument : kInstallerArguments) argv.push_back(const_cast<char*>(argument));
  argv.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  // The error number is the return value, not errno. Success means the child was created; its end
  // is not waited for.
  const int failed = posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) throw TransferError("cannot start the installer: " + std::string(strerror(failed)));
}

}  // namespace

UpdaterOptions UpdaterOptions::fromConfig() {
  UpdaterOptions options;
  options.websiteUrl = AppConfig::websiteUrl();
  options.runningVersion = AppConfig::appVersion();
  options.transfer.extraCaCertificates = AppConfig::extraCaCertificates();
  return options;
}

Updater::Updater(UpdaterOptions options) : options_(std::move(options)) {}

QCoro::Task<std::optional<UpdateInfo>> Updater::checkForUpdate() {
  QUrl url(options_.websiteUrl);
  QString path = url.path();
  // One trailing slash is dropped before the manifest's path is added: "/app/" becomes "/app".
  if (path.endsWith(QLatin1Char('/'))) path.chop(1);
  url.setPath(path + QLatin1String(kManifestPath));
  QByteArray body;
  // Named, not made inside the co_await: g++ 12 mishandles such temporaries.
  TransferSink collect = [&body](const QByteArray& piece) -> std::optional<QString> {
    body += piece;
    return std::nullopt;
  };
  try {
    QCoro::Task<> fetching = fetchInto(client_, url, options_.transfer, kManifestSizeLimit, std::move(collect));
    co_await std::move(fetching);
  } catch (const TransferError&) {
    // To the caller a failed fetch looks the same as having no newer version.
    co_return std::nullopt;
  }
  co_return readUpdateManifest(body, options_.runningVersion);
}

QCoro::Task<std::optional<QString>> Updater::installUpdate(UpdateInfo info, std::function<void(double)> onProgress) {
  try {
    // Declared inside the try block, so every way out of it, by error, mismatch or success, runs
    // the destructor, which deletes the file unless keep was called.
    InstallerFile file(installerPath(temporaryFolder(options_.installerFolder), info.version));
    TransferSink write = [&file](const QByteArray& piece) { return file.append(piece); };
    TransferProgress report = [onProgress](qint64 received, qint64 total) {
      reportDownloadProgress(received, total, onProgress);
    };
    QCoro::Task<> fetching = fetchInto(client_, QUrl(info.url), options_.transfer, options_.installerSizeLimit,
                                       std::move(write), std::move(report));
    co_await std::move(fetching);
    const QByteArray digest = file.finish();
    // A missing or empty digest counts as a mismatch. finish gives lower-case hexadecimal, so the
    // expected digest must be lower-case too, as readUpdateManifest makes it.
    if (!info.sha256 || info.sha256->isEmpty() || digest != info.sha256->toLatin1()) {
      co_return QString::fromLatin1(kIntegrityFailure);
    }
    startInstaller(file.path());
    // Comes after the start: if that throws, the file is still deleted.
    file.keep();
  } catch (const TransferError& error) {
    co_return QString::fromLatin1(kUpdateFailedPrefix) + QString::fromStdString(error.what());
  }
  // The wait begins once the installer has been started and `file` is gone. An error has returned
  // before this point, so the program quits only after a successful start.
  co_await QCoro::sleepFor(options_.quitDelay);
  if (options_.quit) options_.quit();
  co_return std::nullopt;
}

void quitForInstall() { QCoreApplication::exit(0); }

void reportDownloadProgress(qint64 received, qint64 total, const std::function<void(double)>& onProgress) {
  // An unknown total of -1, or 0, reports nothing, which also avoids dividing by zero. 5 of 20
  // bytes gives 0.25.
  if (total > 0 && onProgress) onProgress(static_cast<double>(received) / static_cast<double>(total));
}

}  // namespace morvane
