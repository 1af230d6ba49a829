#pragma once

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QString>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/update/update_info.h"
#include "app/update/update_transfer.h"

namespace morvane {

// How the program ends once the installer runs: the event loop ends with 0,
// as through the tray's "Quit", so the program's quit order runs (the
// tunnel and the kill switch go before the process does).
void quitForInstall();

// The manifest is a few short texts; an installer a few tens of megabytes.
inline constexpr qint64 kManifestSizeLimit = 64 * 1024;
inline constexpr qint64 kInstallerSizeLimit = 512 * 1024 * 1024;

struct UpdaterOptions {
  // The maker's web site, where the manifest is.
  QString websiteUrl;
  QString runningVersion;
  TransferOptions transfer;
  qint64 installerSizeLimit = kInstallerSizeLimit;
  // None: the user's own temporary folder.
  std::optional<std::filesystem::path> installerFolder;
  std::chrono::milliseconds quitDelay{800};
  // Ends the program once the installer runs.
  std::function<void()> quit = quitForInstall;

  // From the app's configuration, whose extra certificate authorities are
  // trusted besides the system's.
  static UpdaterOptions fromConfig();
};

inline constexpr const char* kIntegrityFailure = "Downloaded file failed integrity check. Update aborted.";
inline constexpr const char* kUpdateFailedPrefix = "Update failed: ";
inline constexpr const char* kManifestPath = "/downloads/windows-update.json";

// Checks the update site for a newer version and installs it. Holds its own
// HTTP client, which neither signs requests nor carries the session's token.
class Updater {
 public:
  explicit Updater(UpdaterOptions options);

  // The offer of the manifest; none for any failure.
  QCoro::Task<std::optional<UpdateInfo>> checkForUpdate();

  // Downloads, checks and starts the installer, then quits. Answers the
  // failure's message, and then leaves no file behind; on success nothing
  // returns before the quit.
  QCoro::Task<std::optional<QString>> installUpdate(UpdateInfo info, std::function<void(double)> onProgress);

 private:
  UpdaterOptions options_;
  QNetworkAccessManager client_;
};

// Hands onProgress the fraction received while the total is known.
void reportDownloadProgress(qint64 received, qint64 total, const std::function<void(double)>& onProgress);

}  // namespace morvane
