/*
 * Writes a download into a newly created file, hashes it back from disk and deletes it again
 * unless told to keep it. The constructor creates the file, append adds bytes at the descriptor's
 * position, and finish hashes and closes. They share fd_, which finish sets to -1, so appending
 * has to be over before finish, and finish is called once.
 */
#include "app/update/installer_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <cerrno>
#include <cstring>
#include <utility>

#include "app/update/update_transfer.h"

namespace morvane {
namespace {

constexpr mode_t kOwnerOnly = S_IRWXU;

QString systemError(const char* what) { return QStringLiteral("%1: %2").arg(what, strerror(errno)); }

}  // namespace

InstallerFile::InstallerFile(std::filesystem::path path) : path_(std::move(path)) {
  // ENOENT only means there was nothing to replace. Should something appear at the path between
  // this and open, O_EXCL makes open fail instead of reusing it.
  if (unlink(path_.c_str()) != 0 && errno != ENOENT) throw TransferError(systemError("cannot replace the installer").toStdString());
  fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
  if (fd_ < 0) throw TransferError(systemError("cannot create the installer").toStdString());
  // The creation mode passes through the umask; this does not.
  if (fchmod(fd_, kOwnerOnly) != 0) {
    // Built first, since close and unlink may overwrite errno. The clean-up is done here because a
    // constructor that throws gets no destructor call.
    const QString failure = systemError("cannot protect the installer");
    close(fd_);
    unlink(path_.c_str());
    throw TransferError(failure.toStdString());
  }
}

InstallerFile::~InstallerFile() {
  if (fd_ >= 0) close(fd_);
  if (!kept_) unlink(path_.c_str());
}

std::optional<QString> InstallerFile::append(const QByteArray& bytes) {
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    // write may take only part of the bytes: of 100, it may take 60, and the next round offers the
    // other 40.
    const ssize_t written = write(fd_, data, static_cast<size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return systemError("cannot write the installer");
    data += written;
    left -= written;
  }
  return std::nullopt;
}

QByteArray InstallerFile::finish() {
  QCryptographicHash digest(QCryptographicHash::Sha256);
  char buffer[64 * 1024];
  off_t offset = 0;
  while (true) {
    const ssize_t got = pread(fd_, buffer, sizeof buffer, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw TransferError(systemError("cannot read the installer").toStdString());
    if (got == 0) break;
    digest.addData(QByteArrayView(buffer, got));
    offset += got;
  }
  // Cleared before closing, so that the destructor does not close the same number again when close
  // fails and this throws.
  const int fd = std::exchange(fd_, -1);
  if (close(fd) != 0) throw TransferError(systemError("cannot write the installer").toStdString());
  return digest.result().toHex();
}

std::filesystem::path installerPath(const std::filesystem::path& folder, const QString& version) {
  return folder / ("MorvaneVPN-Setup-" + version.toStdString() + ".exe");
}

}  // namespace morvane
